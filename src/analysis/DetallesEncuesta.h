// DetallesEncuesta: what a survey window keeps for its respondent details: the published store
// of question header pictures, the one running build of the next store (MyDetalleJob), and
// the making of builders and drawers on the window's survey under its current filter. A build
// asks for the window's connection in each slice, so it never works on a connection the window
// has closed; it is owned here, outside the window's own jobs (downloads, runs), and ends with
// this object.
#pragma once

#include <QObject>
#include <functional>

#include "analysis/EncabezadosDetalle.h"
#include "section/ModFuncionesOVVistas.h"

class Database;

class DetallesEncuesta final : public QObject, public ModFuncionesOV::VentanaDetalles {
    Q_OBJECT

  public:
    DetallesEncuesta(std::function<Database*()> db, std::function<int()> filid, QObject* parent = nullptr);
    ~DetallesEncuesta() override;

    // ---- VentanaDetalles ----
    std::unique_ptr<ModFuncionesOV::ConstructorDetalle>& MyDetalleJob() override { return builder_; }
    std::unique_ptr<ModFuncionesOV::ConstructorDetalle> NuevoConstructorDetalle() override;
    std::unique_ptr<ModFuncionesOV::DibujoDetalle> NuevoDibujoDetalle() override;

    // The store last published; empty before the first build has ended.
    EncabezadosDetallePtr Encabezados() const { return store_; }
    // Forgets the store and stops the build (the window goes on with another document).
    void Reiniciar();

  signals:
    // A build ended and its store is the one the drawings use from now on.
    void EncabezadosPublicados();

  private:
    std::function<Database*()> db_;
    std::function<int()> filid_;
    EncabezadosDetallePtr store_;
    std::unique_ptr<ModFuncionesOV::ConstructorDetalle> builder_;
    // The build that ended last, kept until the next one ends: it may still be on the stack when
    // it reports its end.
    std::unique_ptr<ModFuncionesOV::ConstructorDetalle> ended_;
};
