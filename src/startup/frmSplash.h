#pragma once

#include "dialogs/frmMensaje.h"
#include "platform/pvapi/BaseApartada.h"

#include <QWidget>

#include <vector>

class App;
class QLabel;

// The splash window. Its loading does the first half of start-up before it
// is shown: it finds the installed add-ins, checks the picture database and
// opens the three databases. `mblnOK` tells the program entry whether
// start-up may go on; `mblnSalir` that the user chose to quit.
class frmSplash : public QWidget {
    Q_OBJECT

public:
    frmSplash(App& app, frmMensaje::EjecutarDialogo ejecutarDialogo, QWidget* parent = nullptr);

    bool mblnOK = false;
    bool mblnSalir = false;

    // The loading. Throws TerminacionInmediata when the parish database's
    // entry lock is held by another workstation.
    void Form_Load();
    // Sets the notice label (also run when the window is shown).
    void Form_Activate();
    // Shows the main window unless the user chose to quit or the login was
    // refused, and closes this window.
    void Form_Unload(bool loginAceptado);

    // The add-in search: presence flags of gobjInfoConfig and, for each
    // add-in present, its shared object. The banks add-in is needed by the
    // donations and accounting add-ins, which count as absent without it.
    void BuscaComplementos();
    // A damaged pictures file (it holds no parish data) is drawn again, with
    // one message; the start goes on in any case.
    void RehacerImagenesDanadas();

    QLabel* lblCopyright() const { return m_lblCopyright; }

    // The databases the user chose to replace by a backup, set aside and
    // open on empty databases in their place (AperturaBasesDatos).
    const std::vector<BaseApartada>& Apartadas() const { return m_apartadas; }

    // Sized and centred when first shown: the font metrics that needs are
    // read only then, after the loading.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    App& m_app;
    frmMensaje::EjecutarDialogo m_ejecutarDialogo;
    QLabel* m_lblCopyright;
    bool m_colocada = false;
    std::vector<BaseApartada> m_apartadas;
};
