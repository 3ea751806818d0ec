#include "stores/NumerosTraidos.h"

#include <QDate>

namespace {

using Numeracion = ReciboStore::Numeracion;

int Indice(Numeracion numeracion)
{
    return numeracion == Numeracion::Recibo ? 0 : 1;
}

qint64 Ultimo(const std::map<ReciboStore::Serie, qint64>& series, const ReciboStore::Serie& serie)
{
    const auto it = series.find(serie);
    return it == series.end() ? 0 : it->second;
}

} // namespace

NumerosTraidos::NumerosTraidos(db::Connection& conLocal, db::Connection& conOrigen)
    : m_recibos(conLocal), m_local(ReciboStore(conLocal).UltimosNumeros()),
      m_origen(ReciboStore(conOrigen).UltimosNumeros())
{
}

// A number of the program's form is free above the highest this database
// gave in its series; one of another form while no receipt here holds it.
bool NumerosTraidos::Libre(Numeracion numeracion, const QString& numero) const
{
    if (m_tomados[Indice(numeracion)].contains(numero))
        return false;
    if (const auto partes = ReciboStore::PartesNumero(numero))
        return partes->second > Ultimo(m_local, {numeracion, partes->first});
    return !m_recibos.NumeroEnUso(numeracion, numero);
}

// The next number of the year the number names (or of the receipt's date,
// for a number of another form), above what either database gave.
QString NumerosTraidos::Renumerar(Numeracion numeracion, const QString& numero, const QString& fecha)
{
    int anio = QDate::currentDate().year();
    if (const auto partes = ReciboStore::PartesNumero(numero))
        anio = partes->first;
    else if (const int deFecha = fecha.left(4).toInt(); fecha.size() == 8 && deFecha > 0)
        anio = deFecha;
    const ReciboStore::Serie serie{numeracion, anio};
    return m_recibos.SiguienteNumero(numeracion, anio, qMax(Ultimo(m_local, serie), Ultimo(m_origen, serie)));
}

QString NumerosTraidos::Traer(Numeracion numeracion, const QString& numero, const QString& fecha)
{
    if (!Libre(numeracion, numero))
        return Renumerar(numeracion, numero, fecha);
    m_tomados[Indice(numeracion)].insert(numero);
    return numero;
}

NumerosTraidos::Asignados NumerosTraidos::Asignar(const QString& numeroRecibo, const QString& numCertificado,
                                                  qint64 donante, const QString& fecha)
{
    Asignados a{numeroRecibo, numCertificado, {}, {}};
    if (!numeroRecibo.trimmed().isEmpty()) {
        a.numeroRecibo = Traer(Numeracion::Recibo, numeroRecibo.trimmed(), fecha);
        if (a.numeroRecibo != numeroRecibo.trimmed())
            a.reciboAnterior = numeroRecibo;
    }
    if (!ReciboStore::SinNumeroCertificado(numCertificado)) {
        const QPair<QString, qint64> clave{numCertificado.trimmed(), donante};
        auto it = m_certificados.find(clave);
        if (it == m_certificados.end())
            it = m_certificados.insert(clave, Traer(Numeracion::Certificado, clave.first, fecha));
        a.numCertificado = it.value();
        if (a.numCertificado != clave.first)
            a.certificadoAnterior = numCertificado;
    }
    return a;
}

void NumerosTraidos::ReservarSeries()
{
    for (const auto& [serie, ultimo] : m_origen)
        m_recibos.ReservarHasta(serie, ultimo);
}
