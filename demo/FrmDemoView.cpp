// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "FrmDemoView.h"

#include "automation/ComRegistration.h"
#include "automation/CvVorlanTypeLib.h"
#include "automation/Twips.h"
#include "hostkit/HostForm.h"
#include "hostkit/HostPictureBox.h"
#include "hostkit/HostRichTextBox.h"
#include "hostkit/MemoryPropertyBag.h"
#include "hostkit/ScriptSite.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOption>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// The application's style with a ring in the highlight colour over the focused button: the
// form's default button is otherwise drawn the same focused or not.
class FocusedButtonStyle : public QProxyStyle {
public:
    FocusedButtonStyle() : QProxyStyle(QApplication::style()->name()) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButton || !(option->state & State_HasFocus))
            return;
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::Active, QPalette::Highlight), 2));
        painter->drawRect(QRectF(option->rect).adjusted(2, 2, -2, -2));
        painter->restore();
    }
};

// The object name is the control's name on the form, by which a widget can be found with
// findChild; the parent owns the button.
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

FrmDemoView::FrmDemoView(const QString& programFolder, const DemoSettings& settings)
    : frm_(std::make_shared<HostForm>(QStringLiteral("frmDemo"))),
      richText_(std::make_shared<HostRichTextBox>(QStringLiteral("RichTextBox1"))),
      image_(std::make_shared<HostPictureBox>(QStringLiteral("Image1"))),
      site_(std::make_unique<ScriptSite>(QStringLiteral("CvVorlan1"), false, frm_->widget())) {
    // DeveloperCompany is the control's design-time property on this form.
    MemoryPropertyBag bag({{QStringLiteral("DeveloperCompany"), settings.company}});
    // The order matters: the control needs its site to be created, and its stored properties are
    // read before FrmDemo starts calling it.
    control_ = CreateControl(QLatin1String(CvVorlanTypeLib::ProgId), *site_);
    control_->readProperties(bag);
    // Both boxes join the site before FrmDemo exists, so they are in place for the first call that
    // names one as a target.
    site_->addControl(QStringLiteral("RichTextBox1"), richText_);
    site_->addControl(QStringLiteral("Image1"), image_);
    form_ = std::make_unique<FrmDemo>(FrmDemo::Controls{control_, richText_, image_, frm_},
                                      settings, [this](const QString& text) { showMessage(text); });
    // buildControls reads linkEntries and selectedOption, which load sets; the other way round the
    // link box would start empty.
    form_->load(programFolder);
    buildControls();
}

FrmDemoView::~FrmDemoView() {
    // unloaded_ is already true when the window was closed, and the form is then not unloaded
    // twice.
    if (!unloaded_)
        form_->unload();
    // FrmDemo's destructor unregisters its event sink from the control, so it has to go before the
    // control is terminated.
    form_.reset();
    control_->terminate();
}

QWidget* FrmDemoView::window() const {
    return frm_->widget();
}

void FrmDemoView::buildControls() {
    QWidget* w = window();
    w->setWindowTitle(tr("CvVorlan Demo"));
    w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                      Qt::MSWindowsFixedSizeDialogHint);
    w->setFixedSize(twipsToPixels(WidthTwips, w->logicalDpiX()),
                    twipsToPixels(HeightTwips, w->logicalDpiY()));
    w->installEventFilter(this);

    auto* about = button("cmdAbout", tr("&About"), w);
    auto* setPicture = button("SetPicture", tr("Set&Picture"), w);
    auto* navigator = button("HyperlinkNavigator", tr("&HyperlinkNavigator"), w);
    auto* reporter = button("dbReporter", tr("db&Reporter"), w);
    // Enter presses the focused button; elsewhere on the form it presses dbReporter, the
    // form's default (eventFilter). The buttons take Enter as a dialog's buttons do.
    for (QPushButton* b : {about, setPicture, navigator, reporter})
        b->setAutoDefault(true);
    reporter->setDefault(true);
    auto* focusStyle = new FocusedButtonStyle;
    focusStyle->setParent(reporter);
    reporter->setStyle(focusStyle);
    defaultButton_ = reporter;

    auto* links = new QComboBox(w);
    links->setObjectName("Combo1");
    links->setEditable(true);
    links->addItems(form_->linkEntries);
    links->setCurrentIndex(0);
    links->setAccessibleName(tr("Link"));
    links->setAccessibleDescription(tr("The address HyperlinkNavigator opens"));
    // An editable combo box is named on Linux by its text; its entry, where the typing goes,
    // carries the name.
    links->lineEdit()->setAccessibleName(tr("Link"));
    links_ = links;
    connect(links, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { form_->linkText = text; });

    auto* check = new QCheckBox(tr("AutoGenerate report in CvTimer Event"), w);
    check->setObjectName("Check1");
    check->setChecked(form_->autoGenerateReport);
    connect(check, &QCheckBox::toggled, this, [this](bool on) { form_->autoGenerateReport = on; });

    QWidget* document = richText_->widget();
    QWidget* picture = image_->widget();
    document->setAccessibleName(tr("Document"));
    document->setAccessibleDescription(tr("Ctrl+Tab leaves the document"));
    picture->setAccessibleName(tr("Picture"));
    document->setParent(w);
    picture->setParent(w);

    auto* buttons = new QGridLayout;
    buttons->addWidget(control_->window(), 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    buttons->addWidget(about, 0, 1);
    buttons->addWidget(setPicture, 1, 0);
    buttons->addWidget(navigator, 1, 1);
    buttons->addWidget(reporter, 2, 1);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(document, 3);
    boxes->addWidget(picture, 2);

    auto* right = new QVBoxLayout;
    right->addLayout(buttons);
    right->addWidget(links);
    right->addWidget(check);
    right->addLayout(boxes, 1);

    auto* whole = new QHBoxLayout(w);
    whole->addWidget(buildFrame1());
    whole->addLayout(right, 1);

    // Left to right: the options and their button, then the right column from the top.
    QList<QWidget*> order;
    for (QRadioButton* option : w->findChildren<QRadioButton*>())
        order << option;
    if (auto* run = w->findChild<QPushButton*>(u"FileDialogFuntions"_s))
        order << run;
    order << control_->window() << about << setPicture << navigator << reporter << links << check
          << document << picture;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    connect(about, &QPushButton::clicked, this, [this] { form_->showAbout(); });
    connect(setPicture, &QPushButton::clicked, this, [this] { form_->setPicture(); });
    connect(navigator, &QPushButton::clicked, this, [this] { form_->openHyperlinkNavigator(); });
    connect(reporter, &QPushButton::clicked, this, [this] { form_->showDbReporter(); });
}

QWidget* FrmDemoView::buildFrame1() {
    auto* frame = new QGroupBox(QStringLiteral("Frame1"), window());
    frame->setObjectName("Frame1");
    frame->setAccessibleName(tr("File dialog functions"));
    // The frame, and the options on it, are drawn on the form's colour, not over a form picture
    // (option 3 lays one under the whole window).
    frame->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(frame);
    auto* options = new QButtonGroup(frame);
    const QStringList& captions = FrmDemo::optionCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(
            QCoreApplication::translate("FrmDemo", captions[i].toUtf8().constData()), frame);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setChecked(i == form_->selectedOption());
        options->addButton(option, i);
        column->addWidget(option);
    }
    connect(options, &QButtonGroup::idClicked, this, [this](int i) { form_->chooseOption(i); });
    auto* run = button("FileDialogFuntions", tr("&FileDialogFuntions"), frame);
    connect(run, &QPushButton::clicked, this, [this] { form_->runFileDialogFuntions(); });
    column->addWidget(run);
    return frame;
}

void FrmDemoView::show() {
    QWidget* w = window();
    // The size was fixed in buildControls, so the centre is right before the window is shown. An
    // 800 x 600 window on a free area of 1920 x 1040 at the origin goes to 959 - 399 = 560 and 519
    // - 299 = 220.
    if (const QScreen* screen = w->screen())
        w->move(screen->availableGeometry().center() - w->rect().center());
    w->show();
}

// Messages carry their line breaks as carriage return and line feed; a label breaks at the
// line feed alone.
void FrmDemoView::showMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                    QString(text).remove(u'\r'), QMessageBox::Ok, window());
    // Blocks until the box is closed, so controlClicked starts the timer only after the user has
    // dismissed its message.
    box.exec();
}

bool FrmDemoView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && defaultButton_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        // What reaches the form itself is what no control took: the default button's. Return
        // in the link box takes the link it is on and opens no report.
        if (enter && watched == window() && mods == Qt::NoModifier) {
            QWidget* focus = QApplication::focusWidget();
            if (!links_ || !focus || (focus != links_ && !links_->isAncestorOf(focus)))
                defaultButton_->click();
            return true;
        }
    }
    if (watched == window() && event->type() == QEvent::Close && !unloaded_) {
        unloaded_ = true;
        form_->unload();
        Q_EMIT closed();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace CorvaneVorlan
