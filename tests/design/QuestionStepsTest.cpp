// The steps every question editor shares, on a bare page: the required flag opening and closing
// the validation kind, the message and a range, for a free question and for a linked one in each
// of the three ways the editors treat its message, and the first kind chosen again or kept when
// the flag is cleared; the kinds filled with the question's stored one chosen; the name step
// filled and read back.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "PageFixtures.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/ccStyle.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/widgets/PasosPregunta.h"
#include "support/TestSupport.h"

namespace {

using PasosPregunta::PasoValidacion;
using AlVincular = PasoValidacion::AlVincular;

const QList<TipoValidacion> kTipos{{0, QStringLiteral("Value Required")},
                                   {3, QStringLiteral("Selection Range")}};

class QuestionStepsTest : public ::testing::Test {
  protected:
    // The step with a range control, the second kind chosen and a message typed.
    void Make(AlVincular alVincular, bool volverAlPrimerTipo) {
        paso.Crear(&page,
                   {QStringLiteral("Validation:"), QStringLiteral("Type:"), QStringLiteral("Message:")},
                   {90, 90, 115, 200, {8, 40, 72}}, {alVincular, volverAlPrimerTipo});
        rango = new QLineEdit(&page);
        paso.rango = {rango};
        paso.PonerTipos(kTipos, false);
        paso.pmValidaciones->setCurrentIndex(1);
        paso.efMensajeValidacion->setText(QStringLiteral("Please answer"));
    }
    // The flag set (and cleared again unless `marcar`), each change told to the step as the
    // editors' handlers do.
    void Marcar(bool marcar, bool vinculada) {
        paso.chkRequerido->setChecked(true);
        paso.RequeridoCambiado(vinculada);
        if (!marcar) {
            paso.chkRequerido->setChecked(false);
            paso.RequeridoCambiado(vinculada);
        }
    }
    // Which controls are enabled, in the order flag, kind label, kind, message label, message,
    // range: "1" on, "0" off.
    QString Abiertos() const {
        QString abiertos;
        for (const QWidget* control :
             {static_cast<const QWidget*>(paso.chkRequerido),
              static_cast<const QWidget*>(paso.stTipoValidacion),
              static_cast<const QWidget*>(paso.pmValidaciones),
              static_cast<const QWidget*>(paso.stMensajeValidacion),
              static_cast<const QWidget*>(paso.efMensajeValidacion), static_cast<const QWidget*>(rango)}) {
            abiertos += control->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        }
        return abiertos;
    }

    QWidget page;
    PasoValidacion paso;
    QLineEdit* rango = nullptr;
};

TEST_F(QuestionStepsTest, ValidationStepOpensWithTheFlagAsEachEditorAsks) {
    // A new step has the kind and the message closed, the range as its editor made it.
    Make(AlVincular::SeAbre, false);
    EXPECT_EQ(Abiertos(), "100001");

    const struct {
        const char* caso;
        AlVincular alVincular;
        bool volverAlPrimerTipo;
        bool vinculada;
        bool marcado;
        const char* abiertos;
        int tipo;
        const char* mensaje;
    } casos[] = {
        // A free question: everything opens with the flag and closes without it, the message
        // emptied; the open and date editors and the multiple choice choose the first kind again.
        {"free, set", AlVincular::SeAbre, true, false, true, "111111", 1, "Please answer"},
        {"free, cleared, first kind again", AlVincular::SeAbre, true, false, false, "100000", 0, ""},
        {"free, cleared, kind kept", AlVincular::ConEtiqueta, false, false, false, "100000", 1, ""},
        // A linked question: the flag locks itself; the kind and the range stay as they were.
        // Open and date editors: the message opens with the flag and stays open.
        {"linked, opens the message", AlVincular::SeAbre, true, true, true, "000010", 1, "Please answer"},
        {"linked, message stays open", AlVincular::SeAbre, true, true, false, "000010", 1, "Please answer"},
        // The choice editors: the message and its label open, clearing closes the label only.
        {"linked, message and label", AlVincular::ConEtiqueta, false, true, true, "000110", 1,
         "Please answer"},
        {"linked, label closes", AlVincular::ConEtiqueta, false, true, false, "000010", 1, "Please answer"},
        // The group editors: the message and its label follow the flag.
        {"linked, follows the flag", AlVincular::SigueMarca, false, true, true, "000110", 1, "Please answer"},
        {"linked, closes with the flag", AlVincular::SigueMarca, false, true, false, "000000", 1,
         "Please answer"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        page.setEnabled(true);
        qDeleteAll(page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        paso = PasoValidacion();
        Make(c.alVincular, c.volverAlPrimerTipo);
        rango->setEnabled(false);
        Marcar(c.marcado, c.vinculada);
        EXPECT_EQ(Abiertos(), QString::fromLatin1(c.abiertos));
        EXPECT_EQ(paso.pmValidaciones->currentIndex(), c.tipo);
        EXPECT_EQ(paso.efMensajeValidacion->text(), QString::fromLatin1(c.mensaje));
    }
}

TEST_F(QuestionStepsTest, StoredKindIsChosenWhenEditing) {
    TempFolder folder;
    PageSurvey survey(folder.file(QStringLiteral("Steps.ovs")));
    const int pagid = survey.AddPage(QStringLiteral("P"), QStringLiteral("Page"));
    const int rangoGuardado = survey.AddQuestion(pagid, QStringLiteral("Range"), 6);
    survey.AddValidation(rangoGuardado, 3, QStringLiteral("1"), QStringLiteral("2"));
    const int otroGuardado = survey.AddQuestion(pagid, QStringLiteral("Other"), 6);
    survey.AddValidation(otroGuardado, 5, QString(), QString());
    const int sinFila = survey.AddQuestion(pagid, QStringLiteral("None"), 6);
    Make(AlVincular::SeAbre, false);

    const struct {
        const char* caso;
        int preid;
        bool editando;
        int tipo;
        int codigo;
        const char* valor1;
    } casos[] = {
        {"adding: the first kind", rangoGuardado, false, 0, -1, ""},
        {"the stored kind with its bounds", rangoGuardado, true, 1, 3, "1"},
        {"a stored kind not offered: the first", otroGuardado, true, 0, 5, ""},
        {"no stored row: no kind", sinFila, true, -1, -1, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const ValidacionGuardada guardada =
            paso.ElegirTipoGuardado(kTipos, &survey.db(), c.preid, c.editando);
        EXPECT_EQ(paso.pmValidaciones->currentIndex(), c.tipo);
        EXPECT_EQ(paso.pmValidaciones->count(), 2);
        EXPECT_EQ(guardada.codigo, c.codigo);
        EXPECT_EQ(guardada.valor1, QString::fromLatin1(c.valor1));
    }
}

TEST_F(QuestionStepsTest, NameStepShowsAndReadsTheNameTextAndStyle) {
    PasosPregunta::PasoNombreEstilo nombre;
    nombre.Crear(
        &page, {QStringLiteral("Name:"), QStringLiteral("Write the question name"), QStringLiteral("Title")},
        {70, 105, 8, QRect(20, 40, 311, 185)});
    EXPECT_EQ(nombre.efNombre->objectName(), "efNombre");
    EXPECT_EQ(nombre.efNombre->geometry(), QRect(105, 8, 230, PasosPregunta::kFila));
    EXPECT_EQ(nombre.MyccStyle->gbStyle()->title(), "Title");
    EXPECT_TRUE(nombre.MyccStyle->bbScore()->isHidden());

    nombre.Mostrar(QStringLiteral("Q1"), QStringLiteral("How are you?"), QString());
    QString leido, texto, estilo;
    nombre.Leer(leido, texto, estilo);
    EXPECT_EQ(leido, "Q1");
    EXPECT_EQ(texto, "How are you?");
    EXPECT_EQ(nombre.MyccStyle->ef()->toPlainText(), "How are you?");
}

}  // namespace
