// RespuestasAbiertasIndice: where the typed (open) answers of every question under one filter
// stand, for the reports that list the typed answers of many questions. The answers have no index
// by question, so Respuestas::ObtenerRespuestasAbiertas reads one question's texts by a pass over
// every typed text of the survey; a report of many open questions would pay that pass once per
// question. Here it is paid once, on first use: per question the id, respondent and row of each
// of its non-empty texts, in id order. The texts themselves are read a slice at a time by their
// rows, so a long list never stands in memory whole.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class Database;

class RespuestasAbiertasIndice {
  public:
    // Nothing is read until the first question is asked for.
    RespuestasAbiertasIndice(Database* db, int filid);

    // The number of the question's non-empty typed texts.
    qsizetype Cantidad(int preid);
    // The question's texts as ObtenerRespuestasAbiertas gives them unsorted (by id), `cantidad`
    // rows from `desde`; the lists are replaced.
    void Leer(int preid, qsizetype desde, qsizetype cantidad, QList<int>& sraids, QStringList& textos,
              QList<int>& susids);

  private:
    struct Fila {
        qint64 fila;  // the row of ovextras
        int sraid;
        int susid;
    };
    const std::vector<Fila>& Filas(int preid);

    Database* db_;
    int filid_;
    bool cargado_ = false;
    QHash<int, std::vector<Fila>> filas_;
};
