#include "platform/QtMessagePresenter.h"

#include <QApplication>
#include <QMessageBox>

namespace cv {

void QtMessagePresenter::showMessage(const QString& text, const QString& caption, Icon icon) {
    static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                              QMessageBox::Warning, QMessageBox::Critical};
    QMessageBox box(icons[icon], caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace cv
