// The minimal Qt main window the program's start is measured against (menu
// bar, tool bar, tree, table, status bar), a binary of its own linked with
// Qt alone, as the parent bench starts it: `bench_arranque_minima inicio`.

#include "support/CierreAlEstarLista.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const double inicio = std::atof(argv[1]);
    int argcQt = 1;
    QApplication aplicacion(argcQt, argv);
    CierreAlEstarLista cierre(inicio);
    QMainWindow ventana;
    for (const char* menu : {"&Archivo", "&Edición", "&Ver", "A&yuda"})
        ventana.menuBar()->addMenu(QString::fromUtf8(menu))->addAction(QStringLiteral("Salir"));
    ventana.addToolBar(QStringLiteral("Principal"))->addAction(QStringLiteral("Nuevo"));
    auto* partido = new QSplitter(&ventana);
    auto* arbol = new QTreeWidget(partido);
    arbol->setHeaderHidden(true);
    for (int i = 0; i < 20; ++i)
        arbol->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("Nodo %1").arg(i)}));
    auto* tabla = new QTableView(partido);
    auto* modelo = new QStandardItemModel(24, 6, tabla);
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 6; ++c)
            modelo->setItem(r, c, new QStandardItem(QStringLiteral("Celda %1.%2").arg(r).arg(c)));
    tabla->setModel(modelo);
    ventana.setCentralWidget(partido);
    ventana.statusBar()->showMessage(QStringLiteral("Listo"));
    ventana.resize(1024, 700);
    ventana.show();
    cierre.Vigilar(&ventana);
    return QApplication::exec();
}
