#pragma once

#include <QList>
#include <QString>

namespace cv {

// An ADO-style connection text: "Keyword=Value" pairs separated by ";", for example
// "Provider=SQLite; Data Source=/data/sales.db;". Keywords compare without regard to letter
// case; blanks around keywords and values, empty pairs and a final ";" are ignored. A value
// holding ";" is written in double or single quotes, a quote inside doubled ("a""b" is a"b).
// When a keyword is given twice, the last value counts.
class ConnectionText {
public:
    // Throws AutomationError(DataSourceError) for a pair without "=" or an unclosed quote.
    explicit ConnectionText(const QString& text);

    // The value of a keyword; empty when it is not given.
    QString value(const QString& keyword) const;

private:
    struct Pair {
        QString keyword;
        QString value;
    };
    QList<Pair> pairs_;
};

} // namespace cv
