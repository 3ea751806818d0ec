#pragma once

#include "platform/pvapi/cDuzediv.h"
#include "stores/ReciboStore.h"

#include <QString>

namespace addins {

// The shared progress window while a command numbers many rows (the
// certificates of a year, a remittance's receipts): shown at once with its
// caption, its bar following what the store reports, the window repainted at
// each report so it never looks frozen; closed when the object goes.
class ProgresoGeneracion {
public:
    explicit ProgresoGeneracion(QString titulo);
    ~ProgresoGeneracion();
    ProgresoGeneracion(const ProgresoGeneracion&) = delete;
    ProgresoGeneracion& operator=(const ProgresoGeneracion&) = delete;

    ReciboStore::Avance Avance();

private:
    void Mover(qint64 hechos, qint64 total);

    PVAPI::cDuzediv m_servicio;
    QString m_titulo;
    int m_maximo = 0;
};

} // namespace addins
