#pragma once

#include "data/Cursor.h"
#include "data/OdbcTypeMap.h"

#include <QByteArrayView>
#include <memory>
#include <optional>
#include <vector>

namespace cv {

class OdbcHandle;
class OdbcProvider;

// The rows of one executed ODBC statement, read one at a time (the driver keeps at most its
// fetch cache; see OdbcProvider). Each value is read as its column's OdbcTypeMap::ValueKind
// says; texts in UTF-16, so that any server encoding arrives whole.
class OdbcCursor : public Cursor {
public:
    OdbcCursor(std::shared_ptr<OdbcProvider> provider, std::unique_ptr<OdbcHandle> statement);
    ~OdbcCursor() override;
    OdbcCursor(const OdbcCursor&) = delete;
    OdbcCursor& operator=(const OdbcCursor&) = delete;

    int columnCount() const override { return int(columns_.size()); }
    bool fetch(ValueTable& into) override;
    QList<FieldDefinition> fields() const override;

private:
    struct Column {
        FieldDefinition field;
        OdbcTypeMap::ValueKind kind;
        bool narrowText = false; // the driver gives no UTF-16 (see appendText)
    };

    // Closes the statement once its rows are read (or it has none), so that the provider can
    // end a read-only transaction early.
    void finish();
    void appendValue(ValueTable& into, int index);
    void appendText(ValueTable& into, int index);
    // Reads a value of any length as `cType` into buffer_; nullopt for Null. `terminator` is
    // the size of the terminating zero the driver writes (0 for bytes). When `unsupported` is
    // given, a driver that cannot convert to `cType` sets it instead of raising an error.
    std::optional<QByteArrayView> readWhole(int index, short cType, int terminator,
                                            bool* unsupported = nullptr);
    // Reads a fixed-size value; false for Null.
    bool readFixed(int index, short cType, void* value, long long size);

    std::shared_ptr<OdbcProvider> provider_;
    std::unique_ptr<OdbcHandle> statement_; // null once finished
    std::vector<Column> columns_;
    std::vector<char> buffer_;
};

} // namespace cv
