/*
 * Builds a maintenance test bench: a temporary program folder of the given edition with its
 * parish, reports and accounting databases open, and the calls that hand them to cMantenimientoBD.
 * Each backup, restore or repair builds a new service through Servicio(), so a field of the
 * fixture that a test changes between calls, such as the dialogs' answers or `exclusivo`, applies
 * to the next call. Conexiones picks which open connections an operation sees, and Ficheros names
 * the files a backup packs.
 */
#include "EntornoMantenimiento.h"

#include "platform/locks/LockSession.h"
#include "platform/vb/VbError.h"
#include "support/Huella.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <sqlite3.h>

#include <stdexcept>

// Members are initialised in declaration order, and `carpeta` is declared before the three
// connections, so the folder exists when each database is opened.
EntornoMantenimiento::EntornoMantenimiento(long edicion)
    : carpeta(OpcionesCarpetaPrograma{edicion, true}), conLocal(carpeta.abrir(BaseDatosPrograma::Duzediv)),
      conInformes(carpeta.abrir(BaseDatosPrograma::Informes)),
      conContabilidad(carpeta.abrir(BaseDatosPrograma::Contabilidad)), m_edicion(edicion)
{
    info.ContabilidadDLL = true;
    info.Usuario = QStringLiteral("Administrador");
    info.Aplicacion = QString::number(edicion);
}

EntornoMantenimiento::~EntornoMantenimiento()
{
    // The destructor body runs before members are destroyed, so the sessions close while the
    // temporary folder still exists.
    PVAPI::LockSession::CloseAll();
}

cMantenimientoBD& EntornoMantenimiento::Servicio()
{
    // Each call replaces `mantenimiento`, so a reference returned by an earlier call no longer
    // refers to a live service.
    OpcionesMantenimiento opciones;
    opciones.edicion = m_edicion;
    opciones.dialogos = dialogos;
    if (!accesoReal) {
        // The factory reads `exclusivo` when the service calls it, not here, so
        // OtroPuestoConectado before an operation makes the exclusive check fail; every
        // AccesoGrabado appends to the same shared call list.
        opciones.accesoExclusivo = [this] { return std::make_unique<AccesoGrabado>(llamadasAcceso, exclusivo); };
    }
    opciones.escribirArchivo = escribir;
    opciones.sustituirBase = sustituir;
    mantenimiento = std::make_unique<cMantenimientoBD>(servicio, opciones);
    return *mantenimiento;
}

ColeccionConexiones EntornoMantenimiento::Conexiones(bool conInformesBD)
{
    ColeccionConexiones col;
    // Descriptors point at the fixture's connections and are keyed by their id as text, so
    // `Item("1")` finds the parish one.
    const auto anadir = [&col](qint16 id, db::Connection& con, const char* descripcion) {
        auto c = std::make_shared<cConexion>();
        c->IDConexion = id;
        c->ConexionBD = &con;
        c->Descripcion = QString::fromUtf8(descripcion);
        col.Add(c, QString::number(id));
    };
    anadir(conexion::Parroquia, conLocal, "Datos de DUZEDIV");
    if (conInformesBD)
        anadir(conexion::Informes, conInformes, "Datos de INFORMES Y LISTADOS");
    // Clearing `contabilidad` leaves descriptor 3 out, as when the accounting add-in is absent.
    if (contabilidad)
        anadir(conexion::Contabilidad, conContabilidad, "Datos de CONTABILIDAD");
    return col;
}

FicherosDatos EntornoMantenimiento::Ficheros() const
{
    return {carpeta.file(QStringLiteral("Duzediv.mdb")), carpeta.file(QStringLiteral("Contabilidad.mdb")),
            carpeta.file(QStringLiteral("Informes.mdb")), carpeta.file(QStringLiteral("Imagenes.img"))};
}

void EntornoMantenimiento::RealizarCopia(const QString& archivo)
{
    // Set before the service is built, so the save dialog returns this path.
    dialogos->archivoNuevo = archivo;
    ColeccionConexiones col = Conexiones();
    Servicio().RealizarCopiaSeg(col, Ficheros(), compresor, info);
}

QString EntornoMantenimiento::CopiaConCambiosDespues()
{
    // Created before the backup, so the archive holds an empty Marca; the row inserted afterwards
    // is what a restore must remove.
    conContabilidad.Execute(QStringLiteral("CREATE TABLE Marca (n INT)"));
    const QString archivo = fuera.filePath(QStringLiteral("copia.copiabd"));
    // Answers the message the backup shows when it finishes.
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    RealizarCopia(archivo);
    conContabilidad.Execute(QStringLiteral("INSERT INTO Marca (n) VALUES (1)"));
    conLocal.Execute(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Nuevo', 0)"));
    return archivo;
}

void EntornoMantenimiento::DanarTabla(db::Connection& con, const QString& tabla)
{
    // SQLite numbers pages from 1, so page n starts at byte (n-1)·page_size: root page 3 with
    // 4096-byte pages is overwritten from byte 8192.
    const qint64 raiz =
        con.Execute(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(tabla)).value(0).toInt64();
    const qint64 pagina = con.Execute(QStringLiteral("PRAGMA page_size")).value(0).toInt64();
    const QString cadena = con.ConnectionString();
    // Read before Close, while the handle still exists.
    const QString ruta = QString::fromUtf8(sqlite3_db_filename(con.handle(), "main"));
    // Closed so the write reaches the file and no cached copy of the page hides it.
    con.Close();
    {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadWrite) || !f.seek((raiz - 1) * pagina))
            throw std::runtime_error("no se puede escribir la página");
        // The whole page becomes 0x5A bytes.
        f.write(QByteArray(int(pagina), char(0x5A)));
    }
    con.Open(cadena);
    // Only a VbError counts as the damage being found; any other exception escapes, and a read
    // that succeeds throws.
    try {
        con.Execute(QStringLiteral("SELECT * FROM [%1]").arg(tabla));
    } catch (const vb::VbError&) {
        return;
    }
    throw std::runtime_error("la página escrita no se lee como dañada");
}

bool EntornoMantenimiento::Restaurar(const QString& archivo)
{
    dialogos->archivoExistente = archivo;
    ColeccionConexiones col = Conexiones();
    return Servicio().RestaurarCopiaSeg(col, compresor, info, recargar);
}

void EntornoMantenimiento::Reparar()
{
    // A repair also gets the reports database.
    ColeccionConexiones col = Conexiones(true);
    Servicio().CompactarRepararBD(col, info);
}

QByteArray EntornoMantenimiento::Huella(const QString& nombre) const
{
    return testsupport::Huella(carpeta.file(nombre));
}

QList<QByteArray> EntornoMantenimiento::HuellasDatos() const
{
    // Parish database first, then accounting.
    return {Huella(QStringLiteral("Duzediv.mdb")), Huella(QStringLiteral("Contabilidad.mdb"))};
}
