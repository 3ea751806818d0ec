#pragma once

#include "recorddialogs/DialogoRegistroDefinicion.h"
#include "stores/RemesaStore.h"

#include <memory>

namespace addins {

// The record dialogs of the donations add-in besides persons: donation
// types, presenters, remittances with their receipts, cash receipts, and the
// generation of a remittance.
class TablasRegistroDonativos {
public:
    static std::shared_ptr<const widgets::DefinicionRegistro> TipoDonativo();
    static std::shared_ptr<const widgets::DefinicionRegistro> Presentador();
    static std::shared_ptr<const widgets::DefinicionRegistro> InstitucionPresentador();
    static std::shared_ptr<const widgets::DefinicionRegistro> Remesa();
    static std::shared_ptr<const widgets::DefinicionRegistro> ReciboRemesa();
    // A new remittance gathers one receipt for every donation paid through
    // the bank to the institutions its presenter serves (all of them when
    // the presenter lists none) that the bank can collect; what it did goes
    // to `hecha` when it is written.
    static std::shared_ptr<const widgets::DefinicionRegistro>
    GeneracionRemesa(std::shared_ptr<RemesaGenerada> hecha = std::make_shared<RemesaGenerada>());
    static std::shared_ptr<const widgets::DefinicionRegistro> ReciboCaja();

    // The donations left out of a remittance, each with its donor and why
    // (the first ten), and what to do about them.
    static QString TextoSinCobro(const QList<DonativoSinCobro>& sinCobro);

    // Why donations stayed out of a new remittance: other remittances of
    // its month already carry them ("Se han dejado fuera 12 donativos que
    // ya están en la remesa del 01/07/2024 de Luis Sanz…").
    static QString TextoEnOtraRemesa(const QList<RemesaOcupada>& enOtra);

    // Donation types and presenters may be added from other records' boxes.
    static void RegistrarAltas();
};

} // namespace addins
