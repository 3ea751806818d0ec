// Usage: maintenance_restore_probe <archive> <point> [falla]
//        maintenance_restore_probe --saldar
// The first form restores <archive> over the parish and accounting databases
// of the program folder that DUZEDIV_APP_PATH names, as the user would
// (answering "Sí"), and kills itself with SIGKILL at <point> of the
// replacement ("registro", "base1", "base2", "devueltas", "marcada",
// "vaciada"): what a program ended at that moment leaves. A <point>
// "escritura:<n>" kills it at the n-th write SQLite makes into the live
// files once the record is written, in the middle of a database's
// replacement; "apartar:<n>" at the n-th write of the copy a restore keeps
// of a sound file before it replaces it ("apartar" and "apartada" are the
// points before and after that copy: a file damaged beside it makes the
// restore keep one, and the probe restores everything); "escritura:0" kills nothing and writes "escrituras <count>"
// to its standard output at the end. With "falla" the
// second database cannot be written, so the restore gives the first its data
// back and clears its unit up. With "cabecera" the parish file's first page
// is garbage once its connection is open: the restore sets it aside by a
// rename (points "enlazada" and "renombrada"). Exit 0: the restore ran to its end without
// reaching the point; 2: bad arguments. Every message shown goes to stderr.
// The second form waits for a line on its standard input (so that several
// start together), settles the interrupted restores of the program folder as
// a restore or repair would, and writes "resuelto" or "sin resolver", a line
// break and the user's text to its standard output.
#include "BasesDatosPrograma.h"
#include "EntornoMantenimiento.h"

#include "maintenance/cMantenimientoBD.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/os/Paths.h"
#include "platform/pvapi/RecuperacionConjunta.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "support/MuerteAlEscribir.h"
#include "support/UiSilenciosa.h"

#include <QApplication>
#include <QFile>

#include <csignal>
#include <iostream>
#include <string>

namespace {

// The user: "Sí" to every question, "Aceptar" to everything else; each
// message also goes to stderr.
class UsuarioQueAcepta : public UiSilenciosa {
protected:
    int showMessage(const ui::Message& mensaje) override
    {
        UiSilenciosa::showMessage(mensaje);
        // The menu's restore with a file damaged: everything.
        if (mensaje.buttons == ui::vbYesNoCancel)
            return ui::vbNo;
        return mensaje.buttons == ui::vbYesNo ? ui::vbYes : ui::vbOK;
    }
};

void Anadir(ColeccionConexiones& col, qint16 id, db::Connection& con, const char* descripcion)
{
    auto c = std::make_shared<cConexion>();
    c->IDConexion = id;
    c->ConexionBD = &con;
    c->Descripcion = QString::fromUtf8(descripcion);
    col.Add(c, QString::number(id));
}

db::Connection Abrir(BaseDatosPrograma base)
{
    const DescripcionBaseDatos& d = Descripcion(base);
    db::Connection con;
    con.Open(CadenaConexionConPassword(RutaEnCarpeta(os::AppPath(), d.archivo), d.password));
    return con;
}

// Settles what the killed restores left, once the test says go.
int Saldar()
{
    std::string linea;
    std::getline(std::cin, linea);
    const PVAPI::SaldoRecuperaciones saldo = PVAPI::SaldarRecuperacionesInterrumpidas(os::AppPath());
    std::cout << (saldo.resuelto ? "resuelto" : "sin resolver") << '\n' << saldo.texto.toStdString() << std::flush;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    if (argc == 2 && QByteArray(argv[1]) == "--saldar")
        return Saldar();
    if (argc != 3 && argc != 4)
        return 2;
    UsuarioQueAcepta usuario;
    ui::SetCurrent(&usuario);
    const QString punto = QString::fromLocal8Bit(argv[2]);
    const bool falla = argc == 4 && QByteArray(argv[3]) == "falla";
    const bool cabecera = argc == 4 && QByteArray(argv[3]) == "cabecera";

    // Before any connection opens: they write through its file system.
    const bool porEscritura =
        punto.startsWith(QStringLiteral("escritura:")) || punto.startsWith(QStringLiteral("apartar:"));
    if (porEscritura)
        testsupport::muerte_al_escribir::Instalar();
    db::Connection conLocal = Abrir(BaseDatosPrograma::Duzediv);
    db::Connection conContabilidad = Abrir(BaseDatosPrograma::Contabilidad);
    if (cabecera) {
        QFile parroquia(RutaEnCarpeta(os::AppPath(), Descripcion(BaseDatosPrograma::Duzediv).archivo));
        if (!parroquia.open(QIODevice::ReadWrite) || parroquia.write(QByteArray(4096, char(0x5A))) != 4096)
            return 2;
    }
    ColeccionConexiones col;
    Anadir(col, conexion::Parroquia, conLocal, "Datos de DUZEDIV");
    Anadir(col, conexion::Contabilidad, conContabilidad, "Datos de CONTABILIDAD");

    auto dialogos = std::make_shared<DialogosRespondidos>();
    dialogos->archivoExistente = QString::fromLocal8Bit(argv[1]);
    auto llamadas = std::make_shared<QStringList>();
    OpcionesMantenimiento opciones;
    opciones.dialogos = dialogos;
    opciones.accesoExclusivo = [llamadas] { return std::make_unique<AccesoGrabado>(llamadas, true); };
    opciones.puntoRecuperacion = [punto, porEscritura](const QString& alcanzado) {
        if (porEscritura && alcanzado == QStringLiteral("registro") && punto.startsWith(QStringLiteral("escritura:")))
            testsupport::muerte_al_escribir::Armar(punto.section(u':', 1).toInt(),
                                                   testsupport::muerte_al_escribir::Momento::Escritura,
                                                   {QStringLiteral("Duzediv.mdb"), QStringLiteral("Contabilidad.mdb")});
        // The copy kept aside of a sound file: every write counts (its
        // working file's name is the process's own).
        if (porEscritura && alcanzado == QStringLiteral("apartar") && punto.startsWith(QStringLiteral("apartar:")))
            testsupport::muerte_al_escribir::Armar(punto.section(u':', 1).toInt(),
                                                   testsupport::muerte_al_escribir::Momento::Escritura);
        if (alcanzado == punto)
            std::raise(SIGKILL);
    };
    if (falla) {
        opciones.sustituirBase = [escritas = 0](const QString& imagen, const QString& viva,
                                                const std::function<void(double)>& progreso) mutable {
            if (++escritas == 2)
                db::Raise(db::err::DiskError, viva);
            db::ReplaceDatabaseContents(imagen, viva, progreso);
        };
    }
    PVAPI::cDuzediv servicio;
    PVAPI::cInfoConfiguracion info;
    std::shared_ptr<compression::ZlibTool> compresor;
    cMantenimientoBD(servicio, opciones).RestaurarCopiaSeg(col, compresor, info, {});
    ui::SetCurrent(nullptr);
    if (porEscritura)
        std::cout << "escrituras " << testsupport::muerte_al_escribir::Escrituras() << std::flush;
    return 0;
}
