#include "recorddialogs/DialogoRegistroDefinicion.h"

#include "stores/RegistroStore.h"

#include <QHash>

namespace widgets {

namespace {

QHash<QString, AltaReferencia>& Altas()
{
    static QHash<QString, AltaReferencia> altas;
    return altas;
}

CampoRegistro Campo(const QString& etiqueta, const QString& columna, TipoCampo tipo)
{
    CampoRegistro c;
    c.etiqueta = etiqueta;
    c.columna = columna;
    c.tipo = tipo;
    return c;
}

} // namespace

AltaReferencia AltaPorDialogo(std::function<std::shared_ptr<const DefinicionRegistro>()> definicion,
                              const QString& columnaTexto, const QString& lista, const QString& uno, bool femenina)
{
    AltaReferencia alta;
    alta.definicion = std::move(definicion);
    alta.columnaTexto = columnaTexto;
    alta.lista = lista;
    alta.uno = uno;
    alta.femenina = femenina;
    return alta;
}

void RegistrarAlta(const QString& tipo, const AltaReferencia& alta)
{
    Altas().insert(tipo.toLower(), alta);
}

const AltaReferencia* AltaDe(const QString& tipo)
{
    if (tipo.isEmpty())
        return nullptr;
    const auto encontrada = Altas().constFind(tipo.toLower());
    return encontrada == Altas().cend() ? nullptr : &*encontrada;
}

CampoRegistro CampoTexto(const QString& etiqueta, const QString& columna, int ancho)
{
    CampoRegistro c = Campo(etiqueta, columna, TipoCampo::Texto);
    c.ancho = ancho;
    return c;
}

CampoRegistro CampoMemo(const QString& etiqueta, const QString& columna)
{
    return Campo(etiqueta, columna, TipoCampo::Memo);
}

CampoRegistro CampoFecha(const QString& etiqueta, const QString& columna)
{
    return Campo(etiqueta, columna, TipoCampo::Fecha);
}

CampoRegistro CampoHora(const QString& etiqueta, const QString& columna)
{
    CampoRegistro c = CampoTexto(etiqueta, columna, 5);
    c.hora = true;
    return c;
}

CampoRegistro CampoSiNo(const QString& etiqueta, const QString& columna)
{
    return Campo(etiqueta, columna, TipoCampo::SiNo);
}

CampoRegistro CampoEntero(const QString& etiqueta, const QString& columna, qint64 minimo, qint64 maximo)
{
    CampoRegistro c = Campo(etiqueta, columna, TipoCampo::Entero);
    c.minimo = minimo;
    c.maximo = maximo;
    return c;
}

CampoRegistro CampoImporte(const QString& etiqueta, const QString& columnaPesetas, const QString& columnaEuros)
{
    CampoRegistro c = Campo(etiqueta, columnaPesetas, TipoCampo::Importe);
    c.columnaEuros = columnaEuros;
    c.minimo = 0;
    // Whole units of the working currency; well inside what a CURRENCY or
    // FLOAT column holds exactly.
    c.maximo = 999'999'999;
    return c;
}

ReferenciaCampo::Filas ReferenciaCampo::Leer(db::Connection& con) const
{
    return filas ? filas(con) : RegistroStore(con).FilasReferencia(consulta);
}

bool ReferenciaCampo::HayFilas(db::Connection& con) const
{
    return filas ? !filas(con).isEmpty() : RegistroStore(con).HayFilasReferencia(consulta);
}

CampoRegistro CampoReferencia(const QString& etiqueta, const QString& columna, const ReferenciaCampo& referencia)
{
    CampoRegistro c = Campo(etiqueta, columna, TipoCampo::Referencia);
    c.referencia = referencia;
    return c;
}

SeccionRegistro SeccionPrincipal(const QString& tabla, const QString& clave)
{
    SeccionRegistro s;
    s.tabla = tabla;
    s.clave = clave;
    return s;
}

SeccionRegistro SeccionUnoAUno(const QString& tabla, const QString& clave, int padre, const QString& titulo,
                               const QString& nombre)
{
    SeccionRegistro s = SeccionPrincipal(tabla, clave);
    s.vinculo = VinculoSeccion::UnoAUno;
    s.padre = padre;
    s.titulo = titulo;
    s.nombre = nombre;
    return s;
}

SeccionRegistro SeccionReferida(const QString& tabla, const QString& clave, int padre, const QString& columnaEnPadre,
                                const QString& titulo, const QString& nombre)
{
    SeccionRegistro s = SeccionUnoAUno(tabla, clave, padre, titulo, nombre);
    s.vinculo = VinculoSeccion::Referida;
    s.columnaEnPadre = columnaEnPadre;
    return s;
}

DetalleRegistro Detalle(const QString& titulo, std::shared_ptr<const DefinicionRegistro> definicion,
                        const QString& columnaPadre, const QStringList& columnas, const QString& mensajeNoEliminable)
{
    DetalleRegistro d;
    d.titulo = titulo;
    d.definicion = std::move(definicion);
    d.columnaPadre = columnaPadre;
    d.columnas = columnas;
    d.mensajeNoEliminable = mensajeNoEliminable;
    return d;
}

int DefinicionRegistro::IndiceCampo(const QString& columna, int seccion) const
{
    for (int i = 0; i < campos.size(); ++i) {
        const CampoRegistro& c = campos[i];
        if (seccion >= 0 && c.seccion != seccion)
            continue;
        if (c.columna.compare(columna, Qt::CaseInsensitive) == 0
            || (!c.columnaEuros.isEmpty() && c.columnaEuros.compare(columna, Qt::CaseInsensitive) == 0))
            return i;
    }
    return -1;
}

} // namespace widgets
