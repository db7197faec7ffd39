// AnswerBlocks: the answer blocks of a question's named text piece, the part from "{section}" to
// the next "{/section}" that a question renderer copies once per answer. No state.
#pragma once

#include <QString>
#include <functional>

namespace AnswerBlocks {

// The copy of the block (markers included) filled for the answer at index (from 0).
using FillCopy = std::function<QString(const QString& block, int index)>;

// Every answer block of the piece replaced by `count` filled copies joined in order, each
// "{section}" and "{/section}" of the joined copies replaced by `markers`. The copies go in as
// they are (a "$" or "\" in them means nothing), and the search for the next block resumes after
// them, so every block of the piece is expanded once whether its copies are longer or shorter than
// the block. A block holds at least one character between its markers.
QString Expand(const QString& piece, int count, const FillCopy& fill, const QString& markers);

}  // namespace AnswerBlocks
