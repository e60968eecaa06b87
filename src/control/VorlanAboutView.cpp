// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/VorlanAboutView.h"

#include "control/AccessibleRole.h"
#include "control/VorlanAbout.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

VorlanAboutView::VorlanAboutView(VorlanAbout& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      form_(form) {
    setObjectName("VorlanAbout");
    setWindowTitle(form.Caption);

    auto* product = new QLabel(u"CorvaneVorlan"_s);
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
        const QString href = i == 1 ? u"mailto:"_s + form.lblCv[i] : form.lblCv[i];
        // A link to a screen reader, with the address as its name and a press that opens it;
        // the role before the text, which makes the label's accessible interface.
        auto* link = new QLabel;
        setAccessibleRole(link, QAccessible::Link);
        link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                          .arg(href.toHtmlEscaped(), form.lblCv[i].toHtmlEscaped()));
        link->setObjectName(QStringLiteral("lblCv_%1").arg(i));
        link->setTextFormat(Qt::RichText);
        // One Tab stop per link, opened with Enter or Space (eventFilter): a label's own
        // keyboard link navigation takes a second Tab to reach its link and shows nothing at
        // the first.
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        link->setFocusPolicy(Qt::StrongFocus);
        link->setProperty("cvLinkIndex", i);
        link->installEventFilter(this);
        link->setOpenExternalLinks(false);
        link->setAccessibleName(form.lblCv[i]);
        showFocusPlainly(link);
        link->setAccessibleDescription(i == 1 ? tr("Writes an e-mail") : tr("Opens the web site"));
        connect(link, &QLabel::linkActivated, &form, [&form, i] { form.lblCv_Click(i); });
        layout->addWidget(link);
    }
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    showFocusPlainly(ok); // the default button looks focused whether it is or not
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, &form, &VorlanAbout::OKButton_Click);
    connect(&form, &VorlanAbout::unloaded, this, [this] { done(QDialog::Accepted); });
    ok->setFocus(); // the box opens on OK, as a message box does; Tab then reaches the links
}

bool VorlanAboutView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->property("cvLinkIndex").isValid())
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter &&
         key->key() != Qt::Key_Space))
        return QDialog::eventFilter(watched, event);
    form_.lblCv_Click(watched->property("cvLinkIndex").toInt());
    return true;
}

} // namespace CorvaneVorlan
