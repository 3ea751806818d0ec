#include "recordlist/FormatoCeldas.h"

#include "platform/addins/ClaseLibros.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "stores/ReciboStore.h"

#include <algorithm>

namespace {

using widgets::NvColumnKind;

const QString kFalso = QStringLiteral("Falso");
const QString kSinFecha = QStringLiteral("---");

enum class Formato {
    Fecha,
    ImporteDonativos,
    ImporteContabilidad,
    AntiguoNuevo,
    AbiertoCerrado,
    NoSi,
    TotalPartidas,
    NumeroRecibo,
    NumeroCertificado, // nothing for a receipt without one
};

struct CampoConFormato {
    int posicion;
    Formato formato;
};

bool EsLibro(const QString& tipo)
{
    const std::optional<addins::ClaseLibros> clase = addins::ClaseLibros::Leer(tipo);
    return clase && clase->registro == addins::RegistroLibros::Libros;
}

bool EsPartidaSinMatrimonio(const QString& tipo)
{
    const std::optional<addins::ClaseLibros> clase = addins::ClaseLibros::Leer(tipo);
    return clase && clase->registro == addins::RegistroLibros::Partidas
           && clase->sacramento != addins::Sacramento::Matrimonio;
}

// The one place that says which field of a node kind's records gets which
// format: the cells and the columns' kinds both come from it.
QList<CampoConFormato> BuscarCamposConFormato(const QString& tipo, const AjustesFormato& ajustes)
{
    using enum Formato;
    // Receipt and certificate numbers as the documents print them.
    if (tipo == u"Recibo")
        return {{0, NumeroRecibo}, {1, NumeroCertificado}, {2, Fecha}, {8, ImporteDonativos}};
    if (tipo == u"Remesa")
        return {{0, Fecha}, {4, ImporteDonativos}};
    if (EsLibro(tipo))
        return {{2, AntiguoNuevo}, {3, AbiertoCerrado}, {4, Fecha}, {5, TotalPartidas}};
    if (EsPartidaSinMatrimonio(tipo))
        return {{2, AntiguoNuevo}, {8, Fecha}, {9, NoSi}};
    if (tipo == u"PartidasMatrimonio")
        return {{2, AntiguoNuevo}, {11, Fecha}, {12, NoSi}};
    if (tipo == u"Empresas")
        return {{ajustes.consolidacionVisible ? 4 : 3, AbiertoCerrado}};
    if (tipo == u"Asientos")
        return {{3, Fecha}, {5, ImporteContabilidad}};
    if (tipo == u"Presupuesto")
        return {{1, ImporteContabilidad}};
    // The trays keep the send date as stored text, like every other date.
    if (tipo == u"BandejaEntrada" || tipo == u"BandejaSalida" || tipo == u"ElementosEnviados")
        return {{1, Fecha}};
    return {};
}

// Asked for every row of every page with the same kind: the answer for the
// last kind is kept (telling a book kind costs a score of text comparisons).
const QList<CampoConFormato>& CamposConFormato(const QString& tipo, const AjustesFormato& ajustes)
{
    struct Ultimo {
        QString tipo;
        bool consolidacion = false;
        QList<CampoConFormato> campos;
        bool hay = false;
    };
    thread_local Ultimo ultimo;
    if (!ultimo.hay || ultimo.tipo != tipo || ultimo.consolidacion != ajustes.consolidacionVisible)
        ultimo = {tipo, ajustes.consolidacionVisible, BuscarCamposConFormato(tipo, ajustes), true};
    return ultimo.campos;
}

NvColumnKind ClaseDe(Formato formato)
{
    switch (formato) {
    case Formato::Fecha: return NvColumnKind::Date;
    case Formato::ImporteDonativos:
    case Formato::ImporteContabilidad: return NvColumnKind::Amount;
    case Formato::AntiguoNuevo:
    case Formato::AbiertoCerrado:
    case Formato::NoSi: return NvColumnKind::Word;
    case Formato::TotalPartidas: return NvColumnKind::Number;
    // A number cut reads as another number.
    case Formato::NumeroRecibo:
    case Formato::NumeroCertificado: return NvColumnKind::Word;
    }
    return NvColumnKind::Text;
}

db::Value& Campo(QList<db::Value>& campos, int posicion)
{
    if (posicion < 0 || posicion >= campos.size())
        throw vb::VbError(9, QStringLiteral("Subíndice fuera del intervalo"));
    return campos[posicion];
}

// "Falso" gives `siFalso`, any other value (Null included) `siNo`.
db::Value PalabraSiNo(const db::Value& v, const char* siFalso, const char* siNo)
{
    return db::Value(QString::fromUtf8(!v.isNull() && v.toString() == kFalso ? siFalso : siNo));
}

// A receipt the transfer renumbered shows the number it had beside its
// own: "2025/000004 (antes 2025/000001)".
QString ConAnterior(const QString& impreso, const QString& anterior)
{
    if (anterior.trimmed().isEmpty())
        return impreso;
    const QString antes = QStringLiteral("(antes %1)").arg(ReciboStore::NumeroImpreso(anterior.trimmed()));
    return impreso.isEmpty() ? antes : impreso + u' ' + antes;
}

void AplicarFormato(const QString& tipo, QList<db::Value>& campos, const CampoConFormato& c,
                    const AjustesFormato& ajustes, const FormatoCeldas::ContarPartidas& contarPartidas,
                    const NumerosAnteriores& anteriores)
{
    db::Value& v = Campo(campos, c.posicion);
    switch (c.formato) {
    case Formato::Fecha: v = db::Value(FormatoCeldas::Fecha(v)); break;
    case Formato::ImporteDonativos: v = db::Value(FormatoCeldas::Importe(v, ajustes.pesetasDonativos)); break;
    case Formato::ImporteContabilidad: v = db::Value(FormatoCeldas::Importe(v, ajustes.pesetasContabilidad)); break;
    case Formato::AntiguoNuevo: v = PalabraSiNo(v, "Antiguo", "Nuevo"); break;
    case Formato::AbiertoCerrado: v = PalabraSiNo(v, "Abierto", "Cerrado"); break;
    case Formato::NoSi: v = PalabraSiNo(v, "No", "Si"); break;
    case Formato::NumeroRecibo:
        v = db::Value(ConAnterior(ReciboStore::NumeroImpreso(v.toString()), anteriores.NumeroRecibo));
        break;
    case Formato::NumeroCertificado:
        v = db::Value(ConAnterior(ReciboStore::CertificadoImpreso(v.toString()), anteriores.NumCertificado));
        break;
    case Formato::TotalPartidas:
        // "LibrosBautismo" counts the entries of table "Bautismo"; field 6 is the book.
        v = db::Value(qint64(contarPartidas(tipo.mid(6), Campo(campos, 6))));
        break;
    }
}

bool EsNumero(db::Value::Kind k)
{
    return k == db::Value::Kind::Integer || k == db::Value::Kind::Double || k == db::Value::Kind::Currency;
}

// Every value of the field is a number or Null, and one at least a number.
bool CampoNumerico(const db::RowBlock& pagina, int campo)
{
    bool alguno = false;
    for (int r = 0; r < pagina.RecordCount(); ++r) {
        const db::Value::Kind k = pagina(campo, r).type();
        if (k == db::Value::Kind::Null)
            continue;
        if (!EsNumero(k))
            return false;
        alguno = true;
    }
    return alguno;
}

} // namespace

QString FormatoCeldas::Fecha(const db::Value& valor)
{
    // A date not known (an entry brought without one, a book's opening) is
    // an empty cell, not "//".
    if (valor.isNull())
        return {};
    const QString t = valor.toString().trimmed();
    if (t.isEmpty())
        return {};
    // "---", the mark of a missing value (a book brought without its
    // opening date), is shown as stored, never as "//---".
    if (t == kSinFecha)
        return t;
    return t.mid(6, 2) + u'/' + t.mid(4, 2) + u'/' + t.left(4);
}

QString FormatoCeldas::Importe(const db::Value& valor, bool pesetas)
{
    if (valor.isNull())
        return {};
    return vb::FormatNumber(valor.toDouble(), pesetas ? QStringLiteral("##,##0") : QStringLiteral("##,##0.00"));
}

void FormatoCeldas::Formatear(const QString& tipo, QList<db::Value>& campos, const AjustesFormato& ajustes,
                              const ContarPartidas& contarPartidas, const AnterioresRecibo& anteriores)
{
    const QList<CampoConFormato>& formatos = CamposConFormato(tipo, ajustes);
    const bool conAnteriores = anteriores && std::any_of(formatos.cbegin(), formatos.cend(), [](const auto& c) {
        return c.formato == Formato::NumeroRecibo || c.formato == Formato::NumeroCertificado;
    });
    const NumerosAnteriores deLaFila = conAnteriores && !campos.isEmpty() ? anteriores(campos.last()) : NumerosAnteriores();
    for (const CampoConFormato& c : formatos)
        AplicarFormato(tipo, campos, c, ajustes, contarPartidas, deLaFila);
}

bool FormatoCeldas::ConFormato(const QString& tipo, const AjustesFormato& ajustes)
{
    return !CamposConFormato(tipo, ajustes).isEmpty();
}

QList<NvColumnKind> FormatoCeldas::Clases(const QString& tipo, const AjustesFormato& ajustes,
                                          const db::RowBlock& pagina, int columnas)
{
    QList<NvColumnKind> clases(columnas, NvColumnKind::Text);
    for (int j = 0; j < columnas && j < pagina.FieldCount(); ++j) {
        if (CampoNumerico(pagina, j))
            clases[j] = NvColumnKind::Number;
    }
    for (const CampoConFormato& c : CamposConFormato(tipo, ajustes)) {
        if (c.posicion < columnas)
            clases[c.posicion] = ClaseDe(c.formato);
    }
    return clases;
}
