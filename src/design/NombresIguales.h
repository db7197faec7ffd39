// NombresIguales: the name an element takes when it is added to a survey that may already hold its
// name, as paste and import give it: the name itself while it is free; otherwise, counting from
// 0, every "(n)" is taken out of the candidate and "(n+1)" appended, until a candidate is free:
// Age, Age(1), Age(2); a taken Q(1) becomes Q(1)(1), then Q(2); A(0)B becomes AB(1). Names are compared as
// the survey compares them (equality, ASCII letter case aside; "_" and "%" are ordinary characters). Pages
// are compared with pages; questions with questions and groups, the rows of groups aside.
#pragma once

#include <QString>

class Database;

namespace ElementosDiseno {

enum class ClaseNombre { Pagina, Pregunta };

// The empty name is never free: it becomes "(1)" (or the next free number).
QString NombresIguales(Database* db, const QString& nombre, ClaseNombre clase);

}  // namespace ElementosDiseno
