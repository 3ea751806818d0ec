#pragma once

#include "platform/addins/TiposComplemento.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <optional>

namespace db {
class Connection;
}
namespace widgets {
class DialogoRegistroFecha;
}
class QRadioButton;

// The cash receipts to print from "Recibos por caja": the donations
// stand-in proposes the receipt selected in the list, or asks for the days
// the receipts were issued (the selected receipt's, or today, unless the
// user changes them) and hands over the receipts of those days that are not
// paid through the bank; the program prints them.
namespace recibos_caja {

// The cash receipts dated from `desde` to `hasta`, both included, by date
// and number.
addins::ColeccionRecibos RecibosEntre(db::Connection& conLocal, const QDate& desde, const QDate& hasta);

// A cash receipt as the messages name it: "el recibo 2025/000001 del
// 15/06/2025, de Ana Gil"; nothing when there is no such cash receipt.
std::optional<QString> NombreRecibo(db::Connection& conLocal, qint32 idRecibo);

// With a cash receipt selected (`idRecibo`), "Sólo el recibo …"
// ("optRecibo", chosen) or "Los recibos por caja de estas fechas"
// ("optFechas"), the dates those of the receipt; without one, the dates
// alone, today's. "Desde" ("txtDesde") and "Hasta" ("txtHasta") dates,
// "Aceptar" ("cmdAceptar") and "Cancelar". Accepting refuses, with a
// message and the focus on the box, a date that is no date, a range that
// ends before it begins, days without cash receipts and a receipt deleted
// meanwhile; the dialog stays open.
class DialogoRecibosCaja : public QDialog {
    Q_OBJECT

public:
    DialogoRecibosCaja(db::Connection& conLocal, qint32 idRecibo, QWidget* parent = nullptr);

    bool Aceptar();
    const addins::ColeccionRecibos& Recibos() const { return m_recibos; }

private:
    db::Connection& m_con;
    qint32 m_idRecibo = 0;
    QRadioButton* m_soloRecibo = nullptr;
    widgets::DialogoRegistroFecha* m_desde;
    widgets::DialogoRegistroFecha* m_hasta;
    addins::ColeccionRecibos m_recibos;
};

// Shows the dialog through the dialog runner; no receipts when cancelled.
addins::ColeccionRecibos Elegir(db::Connection& conLocal, qint32 idRecibo);

} // namespace recibos_caja
