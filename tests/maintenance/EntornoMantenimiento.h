#pragma once

#include <functional>

#include "fixtures/TempProgramFolder.h"

#include "platform/locks/IAccesoExclusivo.h"
#include "DialogosRespondidos.h"
#include "maintenance/cMantenimientoBD.h"
#include "platform/compression/ZlibTool.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/pvapi/cInfoConfiguracion.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>


// The locking service as a test states it: whether another workstation is
// connected, and the calls in order (shared by every object made).
class AccesoGrabado : public IAccesoExclusivo {
public:
    AccesoGrabado(std::shared_ptr<QStringList> llamadas, bool exclusivo) : m_llamadas(std::move(llamadas)), m_exclusivo(exclusivo) {}
    void Inicializar(const QString&) override { *m_llamadas << QStringLiteral("Inicializar"); }
    void EstablecerBloqueoEntradaAplicacion() override { *m_llamadas << QStringLiteral("BloqueoEntrada"); }
    bool blnComprobarAccesoExclusivo(const QString&, db::Connection&) override
    {
        *m_llamadas << QStringLiteral("AccesoExclusivo");
        return m_exclusivo;
    }
    void LiberarBloqueos() override { *m_llamadas << QStringLiteral("Liberar"); }

private:
    std::shared_ptr<QStringList> m_llamadas;
    bool m_exclusivo;
};

// A program folder with its three databases open, as the main window holds
// them, and the maintenance service over it.
class EntornoMantenimiento {
public:
    explicit EntornoMantenimiento(long edicion = PVAPI::cCAplicacion::EdicionDeLaCompilacion);
    // Closes the lock sessions while the folder is still there.
    ~EntornoMantenimiento();

    // Descriptors 1 and 3 (backup, restore) or 1, 2 and 3 (repair).
    ColeccionConexiones Conexiones(bool conInformes = false);
    FicherosDatos Ficheros() const;

    // Another workstation is connected from now on.
    void OtroPuestoConectado() { exclusivo = false; }

    void RealizarCopia(const QString& archivo);
    // A table "Marca" in the accounting database, a backup of the data as it
    // is then ("copia.copiabd" in `fuera`, its message answered), and one
    // change in each database afterwards, what a restore undoes: a row of
    // "Marca" and a town "Nuevo". Returns the archive.
    QString CopiaConCambiosDespues();
    // The root page of `tabla` of the database open on `con` written over
    // with garbage while the connection is closed, then met by a read: the
    // file is known damaged (its record beside it).
    static void DanarTabla(db::Connection& con, const QString& tabla);

    // Runs the restore of `archivo`; true when the service says that the
    // data was replaced.
    bool Restaurar(const QString& archivo);
    void Reparar();

    // SHA-256 of a file of the program folder.
    QByteArray Huella(const QString& nombre) const;
    // The hashes of the parish and accounting databases.
    QList<QByteArray> HuellasDatos() const;

    QTemporaryDir fuera; // where archives go, outside the program folder
    TempProgramFolder carpeta;
    db::Connection conLocal;
    db::Connection conInformes;
    db::Connection conContabilidad;
    PVAPI::cDuzediv servicio;
    PVAPI::cInfoConfiguracion info;
    std::shared_ptr<compression::ZlibTool> compresor;
    std::shared_ptr<DialogosRespondidos> dialogos = std::make_shared<DialogosRespondidos>();
    std::shared_ptr<QStringList> llamadasAcceso = std::make_shared<QStringList>();
    bool exclusivo = true;
    // What a restore runs once the data changed, before it tells the user
    // (the window's reload).
    std::function<void()> recargar;
    // Descriptor 3 in the lists (the accounting add-in is present).
    bool contabilidad = true;
    bool accesoReal = false;
    FuncionEscritura escribir;
    // How the restore writes each database into its live file; the service's
    // own when empty.
    FuncionSustitucion sustituir;
    std::unique_ptr<cMantenimientoBD> mantenimiento;

private:
    cMantenimientoBD& Servicio();
    long m_edicion;
};
