// ccSeccionAnalyzer, the context menus and the question results: the builders of every context
// menu of the section (the navigator's, the answer table's and the charts'), the one dispatcher
// that carries out the chosen item's command (each item carries it), and the showing of a question row.
//
// Each builder lists its menu's items in their fixed order, each under the condition in which it
// applies; Ofrecidos then leaves out the separators that would stand first, last or twice.
#include <QMenu>

#include "analysis/MatrixResults.h"
#include "analysis/ResultadosPregunta.h"
#include "analysis/widgets/PaginaAbiertas.h"
#include "analysis/widgets/PaginaMatriz.h"
#include "analysis/widgets/PaginaPregunta.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winPropiedadesChart.h"
#include "analysis/widgets/winPropiedadesChartMatriz.h"
#include "common/menu/IdiomasMenu.h"
#include "common/platform/Exceptions.h"
#include "common/platform/SafeFileWriter.h"
#include "common/platform/widgets/Dialogs.h"
#include "design/DatosSeleccion.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/SurveyEditingChecks.h"
#include "section/MenuEnablingState.h"
#include "section/SectionHost.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QStackedWidget>

namespace {

const QString kSeparador = QStringLiteral("-");

QStringList Ofrecidos(const QStringList& items) {
    QStringList offered;
    for (const QString& item : items) {
        if (item == kSeparador) {
            if (!offered.isEmpty() && offered.last() != kSeparador) {
                offered << item;
            }
        } else {
            offered << item;
        }
    }
    while (!offered.isEmpty() && offered.last() == kSeparador) {
        offered.removeLast();
    }
    return offered;
}

}  // namespace

bool ccSeccionAnalyzer::HayResultados() const {
    try {
        return ResultadosPregunta::HayResultados(Window().DBLite(), FiltroActual());
    } catch (const RuntimeException&) {
        // A document that cannot be read offers nothing that needs results.
        return false;
    }
}

// ---- The menus ----

QStringList ccSeccionAnalyzer::cmGraficoItems() const {
    QStringList items;
    if (HayResultados()) {
        items << kExportarChart();
    }
    items << kConfigurarChart() + QStringLiteral("...");
    return Ofrecidos(items);
}

QStringList ccSeccionAnalyzer::cmGraficoMatrizItems() const {
    QStringList items;
    if (HayResultados()) {
        items << kExportarChartMatriz();
    }
    items << kConfigurarChartMatriz() + QStringLiteral("...");
    return Ofrecidos(items);
}

QStringList ccSeccionAnalyzer::cmMatrizItems() const {
    return Ofrecidos({kVerPorcentajeMatriz(), kVerCantidadMatriz()});
}

QStringList ccSeccionAnalyzer::lbDatosMatrizItems() const {
    QStringList items = cmMatrizItems();
    if (HayResultados()) {
        items << kSeparador << IdiomasMenu::kmnuExportarEvaluacion();
    }
    return Ofrecidos(items);
}

QStringList ccSeccionAnalyzer::cmCruzadasItems() const {
    QStringList items;
    const bool posibles = [this] {
        try {
            return Window().DBLite() != nullptr && PuedeCrearPreguntasCruzadas(Window().DBLite());
        } catch (const RuntimeException&) {
            return false;
        }
    }();
    if (posibles) {
        items << kAgregar() << kAgregarPorGrupo();
    }
    if (lbEsquema_->ListCount() > 0) {
        items << kEditar() << kBorrar();
        if (HayResultados()) {
            items << kSeparador << IdiomasMenu::kmnuExportarCruzadas();
        }
    }
    return Ofrecidos(items);
}

QStringList ccSeccionAnalyzer::LlenarContextualMenuEsquema() const {
    const bool resultados = HayResultados();
    const bool preguntas = [this] {
        try {
            return Window().DBLite() != nullptr &&
                   ModFuncionesOV::VerificarExistenPreguntas(Window().DBLite());
        } catch (const RuntimeException&) {
            return false;
        }
    }();
    const QStringList expandir = {kExpandirTodo(), kColapsarTodo()};
    QStringList items;
    switch (ppChart_->currentIndex()) {
        case kPaginaPregunta:
            items << cmGraficoItems();
            if (resultados) {
                items << kSeparador << IdiomasMenu::kmnuExportarPregunta();
            }
            if (preguntas) {
                items << kSeparador << expandir;
            }
            break;
        case kPaginaAbiertas:
            if (resultados) {
                items << IdiomasMenu::kmnuExportarAbiertas() << kSeparador << expandir;
            } else if (preguntas) {
                items << expandir;
            }
            break;
        case kPaginaVistaPrevia:
            if (preguntas) {
                items << expandir;
            }
            break;
        case kPaginaMatriz:
            items << cmMatrizItems() << kSeparador << cmGraficoMatrizItems() << kSeparador
                  << cmGraficoItems();
            if (resultados) {
                items << kSeparador << IdiomasMenu::kmnuExportarEvaluacion();
            }
            if (preguntas) {
                items << kSeparador << expandir;
            }
            break;
        case kPaginaCruzada:
        case kPaginaSinCruzadas:
            items << cmCruzadasItems();
            break;
        case kPaginaDetalle:
            if (lbEsquema_->ListCount() > 0 && resultados) {
                items << IdiomasMenu::kmnuExportarDetalle() << kSeparador;
            }
            items << kPersonalizar();
            break;
        default:
            break;
    }
    return Ofrecidos(items);
}

QStringList ccSeccionAnalyzer::lbDatosItems() const {
    QStringList items;
    if (HayResultados()) {
        items << IdiomasMenu::kmnuExportarPregunta();
    }
    if (paginaPregunta_->GrupoSeleccionado() > 0) {
        items << kBorrarGrupo();
    }
    return Ofrecidos(items);
}

void ccSeccionAnalyzer::MostrarMenuContextual(const QStringList& items, const QPoint& globalPos) {
    if (items.isEmpty()) {
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("cmAnalisis"));
    for (const QString& item : items) {
        if (item == kSeparador) {
            menu.addSeparator();
        } else {
            // The item's text is what the dispatcher knows it by; an ampersand stays an ampersand.
            QAction* action = menu.addAction(QString(item).replace(QLatin1Char('&'), QStringLiteral("&&")));
            if (const std::optional<ComandoContextual> comando = ComandoDeTexto(item)) {
                action->setData(static_cast<int>(*comando));
            }
        }
    }
    if (const QAction* chosen = menu.exec(globalPos); chosen != nullptr && chosen->data().isValid()) {
        AccionesContextualMenuEsquema(static_cast<ComandoContextual>(chosen->data().toInt()));
    }
}

// ---- The dispatcher ----

std::optional<ccSeccionAnalyzer::ComandoContextual> ccSeccionAnalyzer::ComandoDeTexto(const QString& item) {
    using C = ComandoContextual;
    // The texts are read anew each time, so that a translation made since is the one compared.
    const std::pair<QString, C> textos[] = {
        {kExpandirTodo(), C::ExpandirTodo},
        {kColapsarTodo(), C::ColapsarTodo},
        {kExportarChart(), C::ExportarChart},
        {kExportarChartMatriz(), C::ExportarChartMatriz},
        {kBorrarGrupo(), C::BorrarGrupo},
        {kConfigurarChart() + QStringLiteral("..."), C::ConfigurarChart},
        {kVerPorcentajeMatriz(), C::VerPorcentajeMatriz},
        {kVerCantidadMatriz(), C::VerCantidadMatriz},
        {kConfigurarChartMatriz() + QStringLiteral("..."), C::ConfigurarChartMatriz},
        {kAgregar(), C::Agregar},
        {kAgregarPorGrupo(), C::AgregarPorGrupo},
        {kEditar(), C::Editar},
        {kBorrar(), C::Borrar},
        {IdiomasMenu::kmnuExportarPregunta(), C::ExportarItem},
        {IdiomasMenu::kmnuExportarAbiertas(), C::ExportarItem},
        {IdiomasMenu::kmnuExportarEvaluacion(), C::ExportarItem},
        {IdiomasMenu::kmnuExportarCruzadas(), C::ExportarItem},
        {IdiomasMenu::kmnuExportarDetalle(), C::ExportarItem},
        {kPersonalizar(), C::Personalizar},
    };
    for (const auto& [texto, comando] : textos) {
        if (item == texto) {
            return comando;
        }
    }
    return std::nullopt;
}

void ccSeccionAnalyzer::AccionesContextualMenuEsquema(const QString& item) {
    if (const std::optional<ComandoContextual> comando = ComandoDeTexto(item)) {
        AccionesContextualMenuEsquema(*comando);
    } else {
        emit EstadoCambiado();
    }
}

void ccSeccionAnalyzer::AccionesContextualMenuEsquema(ComandoContextual comando) {
    using C = ComandoContextual;
    switch (comando) {
        case C::ExpandirTodo:
            ExpandirTodos(true);
            break;
        case C::ColapsarTodo:
            ExpandirTodos(false);
            break;
        case C::ExportarChart:
            ExportarImagen(paginaPregunta_->MyPictureChart());
            break;
        case C::ExportarChartMatriz:
            ExportarImagen(MyPictureMatriz);
            break;
        case C::BorrarGrupo:
            BorrarGrupo();
            break;
        case C::ConfigurarChart: {
            // The settings are those of the question whose chart the results page shows.
            // On the matrix page it is the row question selected in the matrix table.
            const bool matriz = ppChart_->currentIndex() == kPaginaMatriz &&
                                paginaMatriz_->lbDatosMatriz().currentItem() != nullptr &&
                                paginaMatriz_->lbDatosMatriz().currentItem()->isSelected();
            if ((ppChart_->currentIndex() != kPaginaPregunta && !matriz) ||
                Window().Datos().MyclsDatosPregunta.PreID < 1) {
                return;
            }
            winPropiedadesChart::Abrir(Window());
            // Whether or not OK wrote, the question is read again and its chart drawn from what the
            // document now holds.
            ColocarResultados();
            break;
        }
        case C::VerPorcentajeMatriz:
            CambiarFormatoMatriz(QStringLiteral("porcentaje"));
            break;
        case C::VerCantidadMatriz:
            CambiarFormatoMatriz(QStringLiteral("cantidad"));
            break;
        case C::ConfigurarChartMatriz: {
            // The settings are those of the matrix group the results page shows.
            const int row = lbEsquema_->ListIndex();
            const int matid = row < 0 ? -1 : OutlineIndex::GetIDMatriz(lbEsquema_->Tag(row));
            if (ppChart_->currentIndex() != kPaginaMatriz || matid < 1) {
                return;
            }
            clsDatosMatriz& matriz = Window().Datos().MyclsDatosMatriz;
            matriz.LlenarDatos(matid);
            winPropiedadesChartMatriz::Abrir(Window());
            // Read again, so that the matrix shows what the document now holds.
            matriz.BorrarDatos();
            matriz.LlenarDatos(matid);
            ColocarResultados();
            break;
        }
        case C::Agregar:
            AbrirPreguntasCruzadas(true);
            break;
        case C::AgregarPorGrupo:
            AbrirPreguntasCruzadasPorGrupo();
            break;
        case C::Editar:
            if (lbEsquema_->ListIndex() >= 0) {
                AbrirPreguntasCruzadas(false);
            }
            break;
        case C::Borrar:
            BorrarPreguntaCruzada();
            break;
        case C::ExportarItem:
            MenuExportarItem();
            break;
        case C::Personalizar:
            Personalizar();
            break;
    }
    emit EstadoCambiado();
}

void ccSeccionAnalyzer::CambiarFormatoMatriz(const QString& formato) {
    const int row = lbEsquema_->ListIndex();
    const int matid = row < 0 ? -1 : OutlineIndex::GetIDMatriz(lbEsquema_->Tag(row));
    // Storing the format is a write: a read-only document refuses it before anything changes.
    if (ppChart_->currentIndex() != kPaginaMatriz || matid < 1 || !Window().PuedeEscribir()) {
        return;
    }
    if (const Outcome saved = MatrixResults::GuardarFormato(Window().DBLite(), matid, formato);
        !saved.Written()) {
        ModMensajes::ShowOutcome(saved, &Window().Ventana(), Platform::ProductName());
        return;
    }
    paginaMatriz_->Mostrar(matid);
}

void ccSeccionAnalyzer::ExpandirTodos(bool expand) {
    if (TagMenuVista != kVistaPreguntas) {
        return;
    }
    lbEsquema_->SetExpandirTodos(expand);
    lbEsquema_->Ordenar(expand);
    if (lbEsquema_->ListCount() == 0) {
        return;
    }
    Seleccionar(0);
    UltimoIndicePregunta = lbEsquema_->ListIndex();
    ColocarResultados();
}

void ccSeccionAnalyzer::ExportarImagen(const QImage& picture) {
    if (picture.isNull()) {
        ModMensajes::MsgBox2(kErrorNoHayPicture(), 16, Platform::ProductName(), &Window().Ventana());
        return;
    }
    QString path = Platform::FileDialogs().SaveFileName(kExportarChart(), QStringLiteral("Chart.png"),
                                                        QStringLiteral("PNG (*.png);;JPEG (*.jpg *.jpeg)"));
    if (path.isEmpty()) {
        return;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QByteArray format =
        suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? "JPEG" : "PNG";
    if (suffix.isEmpty()) {
        path += QStringLiteral(".png");
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    QString failure = writer.write(picture)
                          ? WriteWholeFileTold(path, bytes, QFileInfo(path).fileName(), QString())
                          : writer.errorString();
    if (!failure.isEmpty()) {
        ModMensajes::MsgBox2(failure, 16, Platform::ProductName(), &Window().Ventana());
    }
}

void ccSeccionAnalyzer::BorrarGrupo() {
    const QString title = QFileInfo(Window().ArchivoSurvey()).fileName();
    const int gruid = paginaPregunta_->GrupoSeleccionado();
    if (gruid < 1) {
        ModMensajes::MsgBox2(kSeleccioneGrupo(), 64, title, &Window().Ventana());
        return;
    }
    // Deleting writes: a read-only document refuses before the question is asked.
    if (!Window().PuedeEscribir()) {
        return;
    }
    if (ModMensajes::MsgBox2(kmsgBorrarGrupo(), 52, title, &Window().Ventana()) != 6) {
        return;
    }
    paginaPregunta_->BorrarGrupo(gruid);
}

// ---- A question of the results view ----

void ccSeccionAnalyzer::ColocarPregunta(const QString& tag) {
    int preid = lbEsquema_->Indice().GetIDPregunta(tag);
    if (preid < 0) {
        preid = tag.section(QLatin1Char('-'), 0, 0).toInt();
    }
    const int page = paginaPregunta_->ColocarPregunta(preid);
    if (page == kPaginaAbiertas) {
        paginaAbiertas_->Mostrar();
    }
    if (page >= 0) {
        MostrarPagina(page);
    }
}
