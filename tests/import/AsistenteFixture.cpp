/*
 * Sets up the shared state of the import wizard tests. The constructor opens the program database
 * of a temporary program folder and turns both add-ins on in the configuration. It then inserts
 * provinces, towns, institutions and donation accounts, and points the wizard context at the
 * connection, the configuration, the two mock add-ins and the folder paths. Abrir builds the
 * wizard, and every helper that goes through `a` must run after it. PasarPagina0 fills page 0 and
 * moves on, HastaResumenDonativos continues to the summary page, and Marcar, Lineas and Botones
 * set or read list and button state.
 */
#include "AsistenteFixture.h"

#include "platform/os/Paths.h"

#include <QFile>

#include <algorithm>

// `con` is opened from `carpeta` in the initializer list, which works only because `carpeta` is
// declared before `con` and is therefore already built.
AsistenteTest::AsistenteTest() : con(carpeta.abrir(BaseDatosPrograma::Duzediv))
{
    config.VodidazazDLL = true;
    config.GestionParroquialDLL = true;
    config.AppTitle = QStringLiteral("Norvia Parvanta 2000");

    // Each insert returns the id of the row it just created, narrowed to qint32, so the id members
    // hold real keys rather than assumed values.
    auto insertar = [this](const QString& sql, const QList<db::Value>& valores) {
        con.Exec(sql, valores);
        return qint32(con.LastInsertId());
    };
    idBurgos = insertar(QStringLiteral("INSERT INTO Provincia (Nombre) VALUES (?)"), {QStringLiteral("Burgos")});
    idSoria = insertar(QStringLiteral("INSERT INTO Provincia (Nombre) VALUES (?)"), {QStringLiteral("Soria")});
    const QString municipio = QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES (?, ?)");
    idMiranda = insertar(municipio, {QStringLiteral("Miranda de Ebro"), idBurgos});
    idAranda = insertar(municipio, {QStringLiteral("Aranda de Duero"), idBurgos});
    idAlmazan = insertar(municipio, {QStringLiteral("Almazán"), idSoria});
    const QString institucion =
        QStringLiteral("INSERT INTO Institucion (Nombre, CodMunicipio, Diocesis) VALUES (?, ?, ?)");
    idParroquiaSanJuan = insertar(institucion, {QStringLiteral("San Juan"), idAranda, QStringLiteral("Burgos")});
    idCaritas = insertar(institucion, {QStringLiteral("Cáritas"), idAlmazan, QStringLiteral("Osma-Soria")});
    // This row shares the name "San Juan" with idParroquiaSanJuan. Tests pick institutions through
    // IndiceDe(id), which keeps the two rows apart.
    idOtraSanJuan = insertar(institucion, {QStringLiteral("San Juan"), 9999, QStringLiteral("Otra")});
    const QString cuenta = QStringLiteral(
        "INSERT INTO Institucion_TipoDonativo_Cuenta (CodInstitucion, CodTipoDonativo, CodCuenta) VALUES (?, ?, ?)");
    // Accounts: idOtraSanJuan gets one, idParroquiaSanJuan gets two (donation types 1 and 2), and
    // idCaritas gets none. The returned ids are not kept.
    insertar(cuenta, {idOtraSanJuan, 1, 1});
    insertar(cuenta, {idParroquiaSanJuan, 1, 2});
    insertar(cuenta, {idParroquiaSanJuan, 2, 3});

    // The context holds pointers to fixture members, so a test that changes `config` after
    // construction is read by the wizard through this pointer.
    contexto.conLocal = &con;
    contexto.objInfoConfig = &config;
    contexto.objVodidazaz = &vodidazaz;
    contexto.objGestPar = &gestPar;
    contexto.strAppPath = carpeta.path();
    contexto.strHelpFile = carpeta.file(QStringLiteral("Duzediv.chm"));
}

AsistenteTest::~AsistenteTest() = default;

AsistenteImportar& AsistenteTest::Abrir()
{
    // Each call replaces any earlier wizard, and the unique_ptr destroys the old one. Form_Load
    // has to run before Form_Activate, as on a real form.
    a = std::make_unique<AsistenteImportar>(contexto);
    a->Form_Load();
    a->Form_Activate();
    return *a;
}

void AsistenteTest::CrearArchivo(const QString& nombre)
{
    // WriteOnly creates an empty file, or empties an existing one. The QFile closes it when it
    // goes out of scope. A failed ASSERT_TRUE here returns only from this helper.
    QFile archivo(origen.filePath(nombre));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
}

void AsistenteTest::PasarPagina0(int indice)
{
    // Page 0 wants the source's files in the folder: empty ones stand in
    // when the test has written none of them.
    const QStringList archivos = indice == 0 ? QStringList{"sucu.dbf", "reci.dbf", "re_l.dbf", "Baut.dbf", "Conf.dbf",
                                                           "Matr.dbf", "Defu.dbf"}
                                             : QStringList{"DUZEDIV.MDB"};
    // The lookup ignores case, and the empty files are created only when none of the source's
    // files is found. For example, a test that wrote "MATR.DBF" keeps it as the only table, and no
    // "Baut.dbf" is added.
    if (std::none_of(archivos.begin(), archivos.end(), [this](const QString& archivo) {
            return !os::FindFileCaseInsensitive(origen.path(), archivo).isEmpty();
        })) {
        for (const QString& archivo : archivos)
            CrearArchivo(archivo);
    }
    // Index 0 is the source of the dbf tables and index 1 is the DUZEDIV.MDB source. The Click
    // handler is called explicitly after the index is set.
    a->cboImportar.setListIndex(indice);
    a->cboImportar_Click();
    a->txtPath.Text = origen.path();
    Siguiente();
}

void AsistenteTest::HastaResumenDonativos(qint32 id)
{
    PasarPagina0(0);
    Marcar(a->lstImportar[0], {QStringLiteral("Vodidazaz")});
    Siguiente();
    // The line of the institution is found by its id, because two lines can show the same name.
    a->lstImportar[1].setSelected(a->lstImportar[1].IndiceDe(id), true);
    Siguiente();
    Siguiente();
    // Two more Siguiente presses must land on summary page 3. If they don't, the ASSERT ends this
    // helper, and the caller continues unless it checks for fatal failures.
    ASSERT_EQ(a->mintPaso, 3);
}

void AsistenteTest::Marcar(PVAPI::ListaControl& lista, const QStringList& textos)
{
    // Every line is set, so any line whose text is not in `textos` is deselected, including lines
    // an earlier step had selected.
    for (int i = 0; i < lista.ListCount(); ++i)
        lista.setSelected(i, textos.contains(lista.List(i)));
}

QStringList AsistenteTest::Lineas(const PVAPI::ListaControl& lista)
{
    QStringList lineas;
    for (int i = 0; i < lista.ListCount(); ++i)
        lineas << lista.List(i);
    return lineas;
}

QString AsistenteTest::Botones() const
{
    // cmdImportar 2, 3 and 4 are Anterior, Siguiente and Finalizar. For example, with only
    // Siguiente enabled the result is "-S-".
    return QString() + (a->cmdImportar[2].Enabled ? 'A' : '-') + (a->cmdImportar[3].Enabled ? 'S' : '-') +
           (a->cmdImportar[4].Enabled ? 'F' : '-');
}
