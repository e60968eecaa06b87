// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/QtMessagePresenter.h"

#include "platform/ModalDialog.h"

#include <QMessageBox>

namespace CorvaneVorlan {

void QtMessagePresenter::showMessage(const QString& text, const QString& caption, Icon icon) {
    // Indexed by icon: the order must match Icon's values.
    static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                              QMessageBox::Warning, QMessageBox::Critical};
    QMessageBox box(icons[icon], caption, text, QMessageBox::Ok);
    execModal(box);
}

} // namespace CorvaneVorlan
