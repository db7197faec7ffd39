// EncabezadosDetalle: the ready-drawn header picture of every question of a survey, in survey
// order (pages in their order, questions in their order within the page, each row of a matrix or
// ranking block with its own entry), as the respondent details place them. A store is built whole
// by DetalleJob and never changed afterwards: holders share it, and a new build replaces it.
#pragma once

#include <QImage>
#include <QList>
#include <QStringList>
#include <memory>

struct EncabezadosDetalle {
    // The header picture of the k-th question.
    QList<QImage> ArrayPreguntas;
    // That question's id (preid) in decimal.
    QStringList ArrayIDPreguntasPictures;
};

using EncabezadosDetallePtr = std::shared_ptr<const EncabezadosDetalle>;
