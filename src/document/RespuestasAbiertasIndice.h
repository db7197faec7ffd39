// RespuestasAbiertasIndice: where the typed (open) answers of every question under one filter
// stand, for the reports that list the typed answers of many questions. The answers have no index
// by question, so Respuestas::ObtenerRespuestasAbiertas reads one question's texts by a pass over
// every typed text of the survey; a report of many open questions would pay that pass once per
// question. Here it is paid once, on first use: per question the id, respondent and row of each
// of its non-empty texts, in id order, and the texts themselves up to kTextosGuardados bytes in
// all; the others are read a slice at a time by their rows, so long texts never stand in memory
// whole.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class Database;

class RespuestasAbiertasIndice {
  public:
    // The bytes of typed texts kept from the first pass, all questions together.
    static constexpr qint64 kTextosGuardados = 64 << 20;

    // Nothing is read until the first question is asked for. At most `presupuesto` bytes of
    // texts are kept.
    RespuestasAbiertasIndice(Database* db, int filid, qint64 presupuesto = kTextosGuardados);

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
        qint64 inicio;  // where its text stands in the question's kept texts; -1: not kept
        int largo;
    };
    struct Pregunta {
        std::vector<Fila> filas;
        QByteArray textos;  // the kept texts one after the other, as stored
    };
    const Pregunta& DePregunta(int preid);

    Database* db_;
    int filid_;
    qint64 presupuesto_;
    bool cargado_ = false;
    QHash<int, Pregunta> preguntas_;
};
