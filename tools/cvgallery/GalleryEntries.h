// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>
#include <functional>

namespace CorvaneVorlan {

class GallerySample;

// One dialog of the gallery: the picture's name, how a host opens the dialog, and the
// DialogDriver actions that fill it before it is grabbed. The picture is taken of the dialog
// on top once the actions have run (so a dialog opened from another one, after a
// {"dialog":"next"}, is the one pictured); then every dialog is closed. A new dialog of the
// library is one more entry in galleryEntries().
struct GalleryEntry {
    QString name; // the picture is name + ".png"
    std::function<void(GallerySample&)> open;
    QJsonArray actions;
    // For a picture that is not of a library dialog (a report page as the browser shows it, the
    // demo's form as the demo draws it): writes the picture to the path itself, instead of
    // `open` and `actions`; false when it could not.
    std::function<bool(GallerySample&, const QString& path)> draw = nullptr;
};

const QList<GalleryEntry>& galleryEntries();

} // namespace CorvaneVorlan
