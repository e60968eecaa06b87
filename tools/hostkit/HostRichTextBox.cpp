#include "hostkit/HostRichTextBox.h"

#include "automation/AutomationError.h"
#include "hostkit/HostOleObjects.h"

#include <QDesktopServices>
#include <QFile>
#include <QMouseEvent>
#include <QTextEdit>
#include <QUrl>

namespace cv {

namespace {

enum : int {
    DispName = 1,
    DispText = 2,
    DispLoadFile = 3,
    DispSaveFile = 4,
    DispOLEObjects = 5,
};

// An editable text whose links (the embedded items) open on a click.
class RichTextView : public QTextEdit {
public:
    explicit RichTextView(HostRichTextBox& box) : box_(box) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        const QString href = anchorAt(event->position().toPoint());
        QTextEdit::mouseReleaseEvent(event);
        if (!href.isEmpty() && event->button() == Qt::LeftButton && box_.openItem)
            box_.openItem(QUrl(href).toLocalFile());
    }

private:
    HostRichTextBox& box_;
};

AutomationError fileError(const QString& fileName) {
    return AutomationError(75, "Path/File access error: " + fileName);
}

} // namespace

HostRichTextBox::HostRichTextBox(const QString& name)
    : Name(name), view_(new RichTextView(*this)),
      objects_(std::make_shared<HostOleObjects>(view_)) {
    view_->setObjectName(name);
    view_->setWindowTitle(name);
    view_->resize(480, 320);
    openItem = [](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
}

HostRichTextBox::~HostRichTextBox() {
    delete view_.data();
}

QWidget* HostRichTextBox::widget() const {
    return view_;
}

QString HostRichTextBox::Text() const {
    return view_ ? view_->toPlainText() : QString();
}

void HostRichTextBox::LoadFile(const QString& fileName, int fileType) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AutomationError(53, "File not found: " + fileName);
    const QString text = QString::fromUtf8(file.readAll());
    if (fileType == rtfRTF && Qt::mightBeRichText(text))
        view_->setHtml(text);
    else
        view_->setPlainText(text);
}

void HostRichTextBox::SaveFile(const QString& fileName, int fileType) const {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileError(fileName);
    const QString text = fileType == rtfText ? view_->toPlainText() : view_->toHtml();
    if (file.write(text.toUtf8()) < 0 || !file.flush())
        throw fileError(fileName);
}

const InterfaceInfo& HostRichTextBox::typeInfo() const {
    static const InterfaceInfo info{
        "RichTextBox",
        {
            {"Name", MemberKind::PropertyGet, DispName, {}, VarType::String},
            {"Name", MemberKind::PropertyPut, DispName, {{"value", VarType::String}}},
            {"Text", MemberKind::PropertyGet, DispText, {}, VarType::String},
            {"Text", MemberKind::PropertyPut, DispText, {{"value", VarType::String}}},
            {"LoadFile",
             MemberKind::Method,
             DispLoadFile,
             {{"bstrFilename", VarType::String}, {"vFileType", VarType::Long, {}, false, true, 0}}},
            {"SaveFile",
             MemberKind::Method,
             DispSaveFile,
             {{"bstrFilename", VarType::String}, {"vFlags", VarType::Long, {}, false, true, 0}}},
            {"OLEObjects", MemberKind::PropertyGet, DispOLEObjects, {}, VarType::Object},
        }};
    return info;
}

QVariant HostRichTextBox::invokeMember(const MemberInfo& member, QVariantList& params) {
    const bool put = member.kind == MemberKind::PropertyPut;
    switch (member.dispId) {
    case DispName:
        if (put)
            Name = params[0].toString();
        return put ? QVariant() : QVariant(Name);
    case DispText:
        if (put && view_)
            view_->setPlainText(params[0].toString());
        return put ? QVariant() : QVariant(Text());
    case DispLoadFile:
        LoadFile(params[0].toString(), params[1].toInt());
        return {};
    case DispSaveFile:
        SaveFile(params[0].toString(), params[1].toInt());
        return {};
    default:
        return Variant::object(objects_);
    }
}

} // namespace cv
