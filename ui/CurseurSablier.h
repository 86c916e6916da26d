// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hourglass pointer for the length of a computation, restored whatever happens.
#include <QCursor>
#include <QGuiApplication>

namespace vendrelle {

class CurseurSablier {
public:
    CurseurSablier() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CurseurSablier() { QGuiApplication::restoreOverrideCursor(); }
    CurseurSablier(const CurseurSablier&) = delete;
    CurseurSablier& operator=(const CurseurSablier&) = delete;
};

}  // namespace vendrelle
