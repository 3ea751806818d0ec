#pragma once

#include "platform/report/ModeloPaginas.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QTemporaryFile;

namespace report {

// The pages of one print, kept out of memory: each page is written to a
// spool as soon as it is laid out (in memory while the spool is small, in a
// temporary file beyond), and read back one at a time to be drawn. A page
// read back is finished: its texts that show the page count are laid out
// with the count of the whole document. So the layout, the PDF, the printer
// and the preview each hold one page, whatever the number of pages.
class DocumentoInforme {
public:
    DocumentoInforme(QString titulo, QSizeF tamano);
    ~DocumentoInforme();
    DocumentoInforme(DocumentoInforme&&) noexcept;
    DocumentoInforme& operator=(DocumentoInforme&&) noexcept;
    DocumentoInforme(const DocumentoInforme&) = delete;
    DocumentoInforme& operator=(const DocumentoInforme&) = delete;

    // A document of pages already laid out (tests, tools).
    static DocumentoInforme DeModelo(const ModeloPaginas& modelo);

    const QString& titulo() const { return m_titulo; }
    QSizeF tamano() const { return m_tamano; }
    int paginas() const { return int(m_inicios.size()); }

    // Appends a page; err::Salida when the spool cannot be written.
    void Anadir(const Pagina& pagina);
    // The next page added starts a run of its own numbering: the page count
    // its pages show is that of the run (one certificate of several).
    void EmpezarNumeracion();
    // Told, as pages are added, that those before `terminadas` are final:
    // a numbering run has closed, so every page count they show is known.
    // The pages left are final once the layout is over.
    using AvisoTerminadas = std::function<void(const DocumentoInforme&, int terminadas)>;
    void setAvisoTerminadas(AvisoTerminadas aviso) { m_aviso = std::move(aviso); }
    // Page `n` (0-based), finished.
    Pagina pagina(int n) const;
    // Every page in memory, finished (tests and checks).
    ModeloPaginas Todas() const;

    // Where the spool goes to a file (tests lower it).
    static constexpr qint64 kEnMemoria = 1 << 20;
    void setLimiteEnMemoria(qint64 bytes) { m_limite = bytes; }
    bool enArchivo() const { return m_archivo != nullptr; }

private:
    void escribir(const QByteArray& datos);
    QByteArray leer(qint64 inicio, qint64 largo) const;

    QString m_titulo;
    QSizeF m_tamano;
    int paginasDeSuTramo(int n) const;

    std::vector<qint64> m_inicios; // of each page in the spool, then its end
    std::vector<int> m_tramos;     // first page of each numbering run after the first
    qint64 m_fin = 0;
    std::vector<QImage> m_imagenes; // pictures are the template's: kept once
    QByteArray m_memoria;
    std::unique_ptr<QTemporaryFile> m_archivo;
    qint64 m_limite = kEnMemoria;
    AvisoTerminadas m_aviso;
};

// The texts of a page that wait for the page count, laid out with it.
void TerminarPagina(Pagina& pagina, int paginas);

} // namespace report
