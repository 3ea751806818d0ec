#pragma once

#include <QList>

namespace widgets {

// The widths of a view's columns, each drawn at least at its `anchos` entry,
// in a view `visible` pixels wide: the width they leave free goes to the
// columns that need more to show their values whole (`necesarios`), each up
// to what it lacks, shared in proportion to it when it is not enough. No
// more than the free width is given, so the view scrolls sideways only when
// the least widths alone do not fit.
QList<int> RepartirAnchoLibre(const QList<int>& anchos, const QList<int>& necesarios, int visible);

} // namespace widgets
