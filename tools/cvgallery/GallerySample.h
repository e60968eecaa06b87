// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "automation/Dispatch.h"
#include "automation/OleControl.h"
#include "hostkit/ScriptSite.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace CorvaneVorlan {

// What the gallery's dialogs are filled from: an application folder with a small products
// database (a SQLite file, 23 rows) and a picture per product, and a run-mode control on it,
// the way a host program has them. Everything lives in a temporary folder that goes with it.
class GallerySample {
public:
    GallerySample();
    ~GallerySample();
    GallerySample(const GallerySample&) = delete;
    GallerySample& operator=(const GallerySample&) = delete;

    static constexpr int ProductCount = 23;

    bool isValid() const { return valid_; }
    QString appFolder() const;
    QString picturesFolder() const;
    // The products, newly queried: "SELECT * FROM products".
    DispatchPtr products() const;
    // Calls a member of the control by name, as a host does.
    QVariant call(const QString& member, QVariantList args);

private:
    bool build();

    QTemporaryDir folder_;
    ScriptSite site_;
    OleControlPtr control_;
    bool valid_ = false;
};

} // namespace CorvaneVorlan
