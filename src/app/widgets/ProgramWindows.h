// ProgramWindows: the one place that names the survey window and its sections' classes. The
// program (main) and the test fixtures call it, explicitly and before any survey is opened, never
// through static initialisers (a static archive drops the objects nothing references).
#pragma once

class App;

// The three sections' factories (SectionRegistry) and the program's part of the survey window's
// services (the application's tip of the day and page setup, the survey settings window). Enough
// for a survey window shown without the application object (a tool).
void RegistrarSeccionesDeEncuesta();
// RegistrarSeccionesDeEncuesta, and the survey window as the application's document window.
void InstalarVentanasDeEncuesta(App& app);
