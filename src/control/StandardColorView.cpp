// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/StandardColorView.h"

#include "control/StandardColor.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace CorvaneVorlan {

namespace {

// Unpacks red from the lowest byte and ignores the top one: 0x4080FF gives red 255, green 128,
// blue 64, whose name is #ff8040.
QColor qColor(quint32 color) {
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// The reverse of qColor; alpha is not carried over and the top byte stays zero.
quint32 oleColor(const QColor& color) {
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

QString swatchStyle(quint32 color) {
    return QStringLiteral("background-color: %1; border: 1px solid palette(dark);")
        .arg(qColor(color).name());
}

} // namespace

// Keeps a reference to the page, which must outlive this view.
StandardColorView::StandardColorView(StandardColor& page, QWidget* parent)
    : QWidget(parent), page_(page) {
    setObjectName("StandardColor");
    lstProperties = new QListWidget;
    lstProperties->setObjectName("lstProperties");
    lstProperties->setAccessibleName(tr("Colour properties"));
    lstProperties->setMaximumWidth(lstProperties->fontMetrics().averageCharWidth() * 22);
    lblColor = new QLabel;
    lblColor->setObjectName("lblColor");
    lblColor->setAccessibleName(tr("Chosen colour"));
    lblColor->setMinimumHeight(lblColor->fontMetrics().height() * 2);

    auto* palette = new QGridLayout;
    palette->setSpacing(3);
    const int side = fontMetrics().height() + 4;
    for (int i = 0; i < StandardColor::Palette().size(); ++i) {
        const quint32 color = StandardColor::Palette().at(i);
        auto* swatch = new QToolButton;
        swatch->setObjectName(QStringLiteral("palette_%1").arg(i));
        swatch->setFixedSize(side, side);
        swatch->setStyleSheet(swatchStyle(color));
        swatch->setToolTip(qColor(color).name());
        swatch->setAccessibleName(tr("Colour %1").arg(qColor(color).name()));
        // The colour is captured by value, so each swatch sends its own entry, already in the
        // page's byte order.
        connect(swatch, &QToolButton::clicked, &page_, [this, color] { page_.chooseColor(color); });
        // Eight swatches to a row: entry 10 lands in row 1, column 2.
        palette->addWidget(swatch, i / 8, i % 8);
    }
    auto* custom = new QPushButton(tr("&Edit Custom Color..."));
    custom->setObjectName("cmdCustom");
    connect(custom, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(qColor(page_.Color), this);
        // Cancelling the colour dialog returns an invalid colour, and the page is then left
        // unmarked.
        if (chosen.isValid())
            page_.chooseColor(oleColor(chosen));
    });

    auto* right = new QVBoxLayout;
    right->addWidget(lblColor);
    right->addLayout(palette);
    right->addWidget(custom, 0, Qt::AlignLeft);
    right->addStretch(1);
    // Widgets created without a parent become children of this view through the layouts, so they
    // are destroyed with it.
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lstProperties);
    layout->addLayout(right, 1);

    connect(&page_, &StandardColor::changed, this, &StandardColorView::showPage);
    connect(lstProperties, &QListWidget::currentRowChanged, &page_, [this](int row) {
        // showPage sets the current row itself, which raises this signal again; the comparison
        // stops that echo from going back to the page and round to showPage.
        if (row != page_.lstPropertiesIndex)
            page_.lstProperties_Click(row);
    });
    // The sheet builds the view before it hands the page its controls, so this first pass may find
    // an empty list; the page's changed signal fills it later.
    showPage();
}

void StandardColorView::showPage() {
    QStringList shown;
    for (int i = 0; i < lstProperties->count(); ++i)
        shown << lstProperties->item(i)->text();
    // The page emits changed for each picked colour too, so the items are rebuilt just when the
    // names differ.
    if (shown != page_.lstProperties) {
        lstProperties->clear();
        lstProperties->addItems(page_.lstProperties);
    }
    // Follows the page's index after any rebuild; -1 leaves no row current.
    lstProperties->setCurrentRow(page_.lstPropertiesIndex);
    lblColor->setStyleSheet(swatchStyle(page_.Color));
    lblColor->setToolTip(qColor(page_.Color).name());
}

} // namespace CorvaneVorlan
