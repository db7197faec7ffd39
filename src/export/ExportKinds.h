// ExportKinds: the kinds of a results export the export job writes, by the numbers the job has
// always been told them with: the survey's results as delimited text, as PDF or as HTML, and every
// chosen respondent's answers (the details) as PDF or HTML, HTML and the details in one file or in
// several. The enumerators are those numbers; each family is spelled here once.
#pragma once

#include <optional>

namespace ExportKinds {

enum class Tipo : int {
    Texto = 1,                 // the results as delimited text (CSV or TAB)
    Pdf = 2,                   // the results as one PDF with an outline
    HtmlResultados = 3,        // the results as one HTML file
    HtmlResultadosVarios = 4,  // an index file and a file per question
    PdfDetalle = 5,            // the details as one PDF
    PdfDetalleVarios = 6,      // a folder with a PDF per respondent
    HtmlDetalle = 7,           // the details as one HTML file
    HtmlDetalleVarios = 8,     // an index file and a file per respondent
};

constexpr int Numero(Tipo tipo) {
    return static_cast<int>(tipo);
}

// The kind of a number, or none for a number that is no kind (nothing is written for it).
constexpr std::optional<Tipo> DeNumero(int numero) {
    if (numero < Numero(Tipo::Texto) || numero > Numero(Tipo::HtmlDetalleVarios)) {
        return std::nullopt;
    }
    return static_cast<Tipo>(numero);
}

// The respondents' answers rather than the survey's results.
constexpr bool EsDetalle(Tipo tipo) {
    return tipo == Tipo::PdfDetalle || tipo == Tipo::PdfDetalleVarios || tipo == Tipo::HtmlDetalle ||
           tipo == Tipo::HtmlDetalleVarios;
}
constexpr bool EsHtml(Tipo tipo) {
    return tipo == Tipo::HtmlResultados || tipo == Tipo::HtmlResultadosVarios || tipo == Tipo::HtmlDetalle ||
           tipo == Tipo::HtmlDetalleVarios;
}
constexpr bool EsPdf(Tipo tipo) {
    return tipo == Tipo::Pdf || tipo == Tipo::PdfDetalle || tipo == Tipo::PdfDetalleVarios;
}
// Several files (and a folder or an index beside them) rather than one.
constexpr bool VariosArchivos(Tipo tipo) {
    return tipo == Tipo::HtmlResultadosVarios || tipo == Tipo::PdfDetalleVarios ||
           tipo == Tipo::HtmlDetalleVarios;
}

}  // namespace ExportKinds
