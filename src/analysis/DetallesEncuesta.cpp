/*
 * Ties the building and drawing of header pictures to one window. A new builder replaces store_
 * through its callback, and its Finished signal moves it from builder_ to ended_ and announces the
 * store. A drawer gets the store that is current when it is made.
 */
#include "analysis/DetallesEncuesta.h"

#include "analysis/DetalleJob.h"
#include "analysis/DibujarDetalle.h"

DetallesEncuesta::DetallesEncuesta(std::function<Database*()> db, std::function<int()> filid, QObject* parent)
    : QObject(parent),
      db_(std::move(db)),
      filid_(std::move(filid)),
      store_(std::make_shared<EncabezadosDetalle>()) {}

DetallesEncuesta::~DetallesEncuesta() {
    if (auto* job = dynamic_cast<DetalleJob*>(builder_.get())) {
        // Signals are cut first, so a Finished raised while stopping cannot reach an object being
        // destroyed.
        job->disconnect(this);
        job->Kill();
    }
}

std::unique_ptr<ModFuncionesOV::ConstructorDetalle> DetallesEncuesta::NuevoConstructorDetalle() {
    auto job =
        std::make_unique<DetalleJob>(db_, [this](EncabezadosDetallePtr store) { store_ = std::move(store); });
    DetalleJob* raw = job.get();
    connect(raw, &Job::Finished, this, [this, raw](const Outcome& result) {
        // The build that ended is kept aside: it is still on the stack now.
        if (builder_.get() == raw) {
            ended_ = std::move(builder_);
        }
        if (!result.Cancelled() && result.code == 1) {
            emit EncabezadosPublicados();
        }
    });
    return job;
}

std::unique_ptr<ModFuncionesOV::DibujoDetalle> DetallesEncuesta::NuevoDibujoDetalle() {
    Database* db = db_ ? db_() : nullptr;
    if (db == nullptr) {
        return nullptr;
    }
    return std::make_unique<DibujarDetalle>(db, filid_ ? filid_() : 0, store_);
}

void DetallesEncuesta::Reiniciar() {
    if (builder_) {
        // If Finished arrives during Kill, the handler has already emptied builder_ and the reset
        // does nothing.
        builder_->Kill();
        builder_.reset();
    }
    store_ = std::make_shared<EncabezadosDetalle>();
}
