// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ScopedPlatformServices.h"
#include "platform/PlatformServices.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

namespace CorvaneVorlan {

// This thread's platform services as recording fakes for the life of a test; the set installed
// before comes back afterwards. Nothing is shown, started or printed: every call is recorded,
// and a test decides what a shown form does.
class RecordingServices {
public:
    struct Message {
        QString text;
        QString caption;
        MessagePresenter::Icon icon;
    };
    struct Link {
        bool mail;
        QString destination;
        bool startNew;
    };
    struct Print {
        QString document;
        Shell::ShowState show;
    };

    QList<Message> messages;
    QStringList shownForms; // class names of the form models shown, in order
    QList<Link> links;
    bool linksOpen = true; // what LaunchLink answers: false as on a desktop without a browser
    QList<Print> prints;
    QStringList keys;
    QList<int> delays;
    // Runs while a form is shown modally; its answer is showModal's (False: not shown).
    std::function<bool(QObject& form)> onShowModal;

private:
    struct Messages : MessagePresenter {
        explicit Messages(RecordingServices& r) : r(r) {}
        void showMessage(const QString& text, const QString& caption, Icon icon) override {
            r.messages.append({text, caption, icon});
        }
        RecordingServices& r;
    };
    struct Forms : FormPresenter {
        explicit Forms(RecordingServices& r) : r(r) {}
        bool showModal(QObject& form) override {
            r.shownForms.append(QString::fromLatin1(form.metaObject()->className()));
            return r.onShowModal ? r.onShowModal(form) : false;
        }
        RecordingServices& r;
    };
    struct Links : LinkOpener {
        explicit Links(RecordingServices& r) : r(r) {}
        bool LaunchLink(bool mail, const QString& destination, bool startNew) override {
            r.links.append({mail, destination, startNew});
            return r.linksOpen;
        }
        RecordingServices& r;
    };
    struct Printer : Shell {
        explicit Printer(RecordingServices& r) : r(r) {}
        bool print(const QString& document, ShowState show) override {
            r.prints.append({document, show});
            return true;
        }
        RecordingServices& r;
    };
    struct Keys : WindowSystem {
        explicit Keys(RecordingServices& r) : r(r) {}
        bool sendKeys(const QString& keys, bool) override {
            r.keys.append(keys);
            return true;
        }
        RecordingServices& r;
    };
    struct Waits : Delay {
        explicit Waits(RecordingServices& r) : r(r) {}
        void wait(int seconds) override { r.delays.append(seconds); }
        RecordingServices& r;
    };

    PlatformServices recording() {
        PlatformServices s;
        s.messages = std::make_shared<Messages>(*this);
        s.forms = std::make_shared<Forms>(*this);
        s.links = std::make_shared<Links>(*this);
        s.shell = std::make_shared<Printer>(*this);
        s.windows = std::make_shared<Keys>(*this);
        s.delay = std::make_shared<Waits>(*this);
        return s;
    }

    ScopedPlatformServices installed_{recording()};
};

} // namespace CorvaneVorlan
