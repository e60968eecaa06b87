// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "cvgallery/GallerySample.h"

#include "control/CvVorlanFactory.h"
#include "data/AdoTypes.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "hostkit/MemoryPropertyBag.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// Builds a throwaway application folder with a SQLite products database and one picture per
// category, then creates a control and points it at that folder. The constructor runs build() once
// and records the outcome in valid_, which callers check before going through call(), since that
// uses control_ without a test. products() reads the same database file again through a connection
// of its own, so build() must have closed its SQLite handle with all rows written by then.
struct Product {
    const char* name;
    const char* category;
    double price;
};

const Product Products[] = {
    {"Espresso cups", "Kitchen", 18.5}, {"Tea kettle", "Kitchen", 34.9},
    {"Bread knife", "Kitchen", 22.0},   {"Oven gloves", "Kitchen", 9.95},
    {"Desk lamp", "Office", 41.0},      {"Stapler", "Office", 7.5},
    {"Notebook A5", "Office", 3.2},     {"Fountain pen", "Office", 28.0},
    {"Garden hose", "Garden", 26.4},    {"Pruning shears", "Garden", 19.9},
    {"Watering can", "Garden", 12.75},  {"Seed tray", "Garden", 4.6},
    {"Bath towel", "Home", 15.0},       {"Wool blanket", "Home", 59.0},
    {"Candle set", "Home", 11.2},       {"Picture frame", "Home", 8.8},
    {"Hammer", "Tools", 16.3},          {"Screwdriver set", "Tools", 21.5},
    {"Tape measure", "Tools", 6.9},     {"Spirit level", "Tools", 13.4},
    {"Bicycle bell", "Outdoor", 5.5},   {"Picnic basket", "Outdoor", 38.0},
    {"Rain poncho", "Outdoor", 14.25},
};
// build() indexes Products up to ProductCount, so a row added or removed without changing the
// constant stops the compilation instead of reading past the table or dropping rows.
static_assert(std::size(Products) == GallerySample::ProductCount);

// A small picture per category: a coloured tile with the category's initial.
bool writePicture(const QString& path, const QString& category) {
    static const QMap<QString, QColor> colors = {
        {u"Kitchen"_s, QColor(0xc0, 0x39, 0x2b)}, {u"Office"_s, QColor(0x29, 0x80, 0xb9)},
        {u"Garden"_s, QColor(0x27, 0xae, 0x60)},  {u"Home"_s, QColor(0x8e, 0x44, 0xad)},
        {u"Tools"_s, QColor(0x7f, 0x8c, 0x8d)},   {u"Outdoor"_s, QColor(0xd3, 0x54, 0x00)}};
    QImage tile(40, 28, QImage::Format_ARGB32);
    // A category that has no colour in the map still gets a tile, in dark gray.
    tile.fill(colors.value(category, Qt::darkGray));
    QPainter painter(&tile);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    // A size in pixels keeps the letter within the 28-pixel height whatever the screen's
    // resolution is.
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(tile.rect(), Qt::AlignCenter, category.left(1));
    painter.end();
    return tile.save(path, "PNG");
}

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

// If the temporary folder could not be made, build() is skipped and control_ stays null.
GallerySample::GallerySample() : site_(QStringLiteral("CvVorlan1"), false) {
    valid_ = folder_.isValid() && build();
}

// control_ is null when build() stopped early. Terminating here, in the body, happens while the
// site and the folder still exist, as members are destroyed only afterwards.
GallerySample::~GallerySample() {
    if (control_)
        control_->terminate();
}

// The closing slash lets callers append a file name directly.
QString GallerySample::appFolder() const {
    return folder_.path() + u"/app/"_s;
}

QString GallerySample::picturesFolder() const {
    return appFolder() + u"Pictures/"_s;
}

bool GallerySample::build() {
    // Making the inner folder also makes the application folder above it, where the database goes.
    if (!QDir().mkpath(picturesFolder()))
        return false;
    const QString file = appFolder() + u"products.db"_s;
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it still has to be closed;
        // closing a null one does nothing.
        sqlite3_close(db);
        return false;
    }
    bool ok = execute(db, "CREATE TABLE products (ID INTEGER PRIMARY KEY, Product VARCHAR(40), "
                          "Category VARCHAR(20), \"Unit Price\" DOUBLE, \"In Stock\" INTEGER, "
                          "Added DATETIME, Photo VARCHAR(60))");
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO products VALUES (?, ?, ?, ?, ?, ?, ?)", -1,
                                  &insert, nullptr) == SQLITE_OK;
    for (int i = 0; ok && i < ProductCount; ++i) {
        const Product& p = Products[i];
        const QByteArray photo = QByteArray(p.category).toLower() + ".png";
        // Rows are 11 days apart, so i = 22 falls 242 days after the first.
        const QByteArray added =
            QDate(2024, 1, 8).addDays(i * 11).toString(Qt::ISODate).toLatin1() + " 09:30:00";
        sqlite3_bind_int(insert, 1, i + 1);
        sqlite3_bind_text(insert, 2, p.name, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, p.category, -1, SQLITE_STATIC);
        sqlite3_bind_double(insert, 4, p.price);
        // Stock stays between 0 and 39: i = 5 gives 35, i = 6 gives 42 % 40 = 2.
        sqlite3_bind_int(insert, 5, (i * 7) % 40);
        // These two texts die with the loop pass, so SQLite takes its own copy; the names above
        // are literals and need none.
        sqlite3_bind_text(insert, 6, added.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 7, photo.constData(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
        ok = ok && writePicture(picturesFolder() + QString::fromLatin1(photo),
                                QString::fromUtf8(p.category));
    }
    // The statement goes before the connection, which SQLite refuses to close while a statement is
    // open. After a failed prepare the pointer is null, which is allowed.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    if (!ok)
        return false;

    control_ =
        std::dynamic_pointer_cast<OleControl>(CvVorlanFactory::instance().createInstance(&site_));
    if (!control_)
        return false;
    // As a host form loads it: the company name was set at design time (in capitals).
    MemoryPropertyBag bag({{u"DeveloperCompany"_s, QStringLiteral("CORVANE TRADING")}});
    control_->readProperties(bag);
    control_->put(u"ApplicationPath"_s, appFolder());
    return true;
}

DispatchPtr GallerySample::products() const {
    return Recordset::open(
        Connection::open(u"Provider=SQLite;Data Source="_s + appFolder() + u"products.db"_s),
        QStringLiteral("SELECT * FROM products"), adOpenStatic);
}

QVariant GallerySample::call(const QString& member, QVariantList args) {
    return control_->call(member, args);
}

} // namespace CorvaneVorlan
