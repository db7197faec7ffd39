// Drives a survey window the way a user edits and saves, for the benchmark that kills it at random
// moments: orvenda_window_driver <survey file> <rounds>. Each round adds a page with a question
// and its two answer options (three commands) and saves through the window. It prints the number
// of each round once saved; exit status 0 when every round was saved.
#include <QApplication>
#include <cstdio>

#include "app/widgets/ProgramWindows.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "window/widgets/winPrincipal.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <survey file> <rounds>\n", argv[0]);
        return 2;
    }
    RegistrarSeccionesDeEncuesta();
    auto* window = dynamic_cast<winPrincipal*>(winPrincipal::Abrir(QString::fromLocal8Bit(argv[1]), true));
    if (window == nullptr) {
        return 1;
    }
    const int rounds = QString::fromLocal8Bit(argv[2]).toInt();
    for (int round = 1; round <= rounds; ++round) {
        Database* db = window->DBLite();
        const QString name = QStringLiteral("Round %1").arg(round);
        const int page = Paginas(db).Insertar(name, name, QString(), QString(), false, QString(), false, 0);
        QuestionRecord row;
        row.pagid = page;
        row.nombre = name;
        row.pregunta = QStringLiteral("Question of %1").arg(name);
        row.tipid = 3;
        row.orientacion = 1;
        const int question = Preguntas(db).Insertar(row, 1, QString());
        Respuestas(db).Insertar(question, QStringLiteral("Yes"));
        Respuestas(db).Insertar(question, QStringLiteral("No"));
        window->NecesarioGuardar();
        window->Guardar();
        if (window->NecesitaGuardar()) {
            return 1;
        }
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
    delete window;
    return 0;
}
