// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// cvhost's "collection" request with 10,000 to 160,000 keyed items, and a look-up of the last
// key, in one cvhost process: the time of each request from its line sent to its answer read.
// The time per item must not grow with the number of items (40,000 once took 3.9 s, each key
// compared with every key before it). Target: the time per item at 160,000 at most 3 times the
// one at 10,000 (the JSON of the request is parsed whole, so a little growth is the allocator's).
// Usage: collection_bench CVHOST
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cstdio>

namespace {

// Sends one request and waits for its answer; the seconds it took, or -1 when cvhost failed.
double timed(QProcess& host, const QJsonObject& request) {
    const QByteArray line = QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n';
    QElapsedTimer clock;
    clock.start();
    host.write(line);
    while (!host.canReadLine())
        if (!host.waitForReadyRead(120000))
            return -1;
    const QByteArray answer = host.readLine();
    if (!answer.contains("\"ok\":true")) {
        std::fprintf(stderr, "cvhost answered %s", answer.constData());
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: collection_bench CVHOST\n");
        return 2;
    }
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(environment);
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QString::fromLocal8Bit(argv[1]), {});
    if (!host.waitForStarted())
        return 2;
    double first = 0;
    double last = 0;
    int object = 0;
    for (const int items : {10000, 20000, 40000, 80000, 160000}) {
        QJsonArray pairs;
        for (int i = 0; i < items; ++i)
            pairs.append(QJsonArray{QStringLiteral("Key%1").arg(i), i});
        const double made = timed(host, {{"op", "collection"}, {"items", pairs}});
        ++object;
        // The first request after it waits for the large request to be freed.
        timed(host, {{"op", "get"}, {"object", object}, {"name", "Count"}});
        const double found =
            timed(host, {{"op", "call"},
                         {"object", object},
                         {"name", "Item"},
                         {"args", QJsonArray{QStringLiteral("KEY%1").arg(items - 1)}}});
        if (made < 0 || found < 0)
            return 1;
        const double perItem = made / items * 1e6;
        std::printf("%6d items: %7.3f s (%.2f us per item), the last key found in %.2f ms\n", items,
                    made, perItem, found * 1e3);
        if (first == 0)
            first = perItem;
        last = perItem;
    }
    std::printf("time per item at 160,000 / at 10,000: %.2f (target <= 3)\n", last / first);
    host.closeWriteChannel();
    host.waitForFinished();
    return 0;
}
