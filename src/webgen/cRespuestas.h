// cRespuestas: the survey reader of a question's answer options for the survey check and the web
// generators. Positions count from 1 in answer id order, the order in which the answer table
// class lists a question's options, so every reader and editor agrees on them.
// Frame: SurveyReaderFrame.
#pragma once

#include <QString>
#include <QStringList>

#include "webgen/SurveyReaderFrame.h"

class cRespuestas : public SurveyReaderFrame {
  public:
    explicit cRespuestas(Database* database) : SurveyReaderFrame(database) {}

    // The number of answer options of the question.
    int Total(int preid);
    // The label at the position; the empty text past the last. A position of 0 or less reads
    // the first option.
    QString Etiqueta(int preid, int n);
    // Replaces the arrays' contents with the ids (as decimal text) and labels of the options.
    void Etiquetas(int preid, QStringList& ids, QStringList& etiquetas);
    // The id of the question's last option; 0 when it has none.
    int UltimoResIDdelPreID(int preid);
    // The id at the position; 0 past the last.
    int ResID(int preid, int n);

  private:
    // The statement that reads the option at a 0-based offset.
    static QString AtOffset(const char* columnas, int preid, qint64 offset);
};
