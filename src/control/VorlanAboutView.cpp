// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/VorlanAboutView.h"

#include "control/VorlanAbout.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

VorlanAboutView::VorlanAboutView(VorlanAbout& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("VorlanAbout");
    setWindowTitle(form.Caption);

    auto* product = new QLabel("CorvaneVorlan");
    product->setObjectName("lblProduct");
    QFont big = product->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    product->setFont(big);
    auto* version = new QLabel(form.lblVersion);
    version->setObjectName("lblVersion");
    auto* info = new QLabel(form.lblInfo);
    info->setObjectName("lblInfo");
    info->setWordWrap(true);
    info->setFixedWidth(info->fontMetrics().averageCharWidth() * 52);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addSpacing(version->fontMetrics().height() / 2);
    layout->addWidget(info);
    for (int i = 0; i < int(form.lblCv.size()); ++i) {
        const QString href = i == 1 ? "mailto:" + form.lblCv[i] : form.lblCv[i];
        auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                    .arg(href.toHtmlEscaped(), form.lblCv[i].toHtmlEscaped()));
        link->setObjectName(QStringLiteral("lblCv_%1").arg(i));
        link->setTextFormat(Qt::RichText);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        link->setOpenExternalLinks(false);
        connect(link, &QLabel::linkActivated, &form, [&form, i] { form.lblCv_Click(i); });
        layout->addWidget(link);
    }
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, &form, &VorlanAbout::OKButton_Click);
    connect(&form, &VorlanAbout::unloaded, this, [this] { done(QDialog::Accepted); });
}

} // namespace cv
