// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "automation/AutomationError.h"
#include "automation/Dispatch.h"
#include "automation/KeyedCollection.h"

#include <gtest/gtest.h>

using namespace CorvaneVorlan;

namespace {

// A small described object: one method with a required, a by-reference and two optional
// parameters (one with a default), and a read/write property.
class Probe : public TypedDispatch {
public:
    // Holds the parameters as dispatch delivered them, after coercion and filled-in defaults, so
    // tests can check what the member received.
    QVariantList lastParams;
    QString text = "start";

    // The static table is built once and shared by every Probe, so the returned reference stays
    // valid. After the type and its third field, a parameter lists by-reference, optional and
    // default.
    const InterfaceInfo& typeInfo() const override {
        static const InterfaceInfo info{
            "Probe",
            {{"Run",
              MemberKind::Method,
              7,
              {{"Count", VarType::Integer},
               {"Result", VarType::String, {}, true},
               {"Flag", VarType::Boolean, {}, false, true, true},
               {"Extra", VarType::Variant, {}, false, true}},
              VarType::Boolean},
             {"Text", MemberKind::PropertyGet, 8, {}, VarType::String},
             {"Text", MemberKind::PropertyPut, 8, {{"value", VarType::String}}}}};
        return info;
    }

protected:
    // Both Text entries have id 8, so the member's kind tells a read from a write; Run is what
    // remains after those two branches.
    QVariant invokeMember(const MemberInfo& m, QVariantList& params) override {
        if (m.kind == MemberKind::PropertyGet)
            return text;
        if (m.kind == MemberKind::PropertyPut) {
            text = params[0].toString();
            return {};
        }
        // The copy comes before the result is written, so lastParams keeps the incoming values. A
        // Count of 12 then puts "written 12" in slot 1, which dispatch hands back to the caller.
        lastParams = params;
        params[1] = QStringLiteral("written %1").arg(params[0].toInt());
        return true;
    }
};

// Returns -1 when nothing is thrown, which lets a test expect success. Exceptions of other types
// pass through and fail the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AutomationError& e) {
        return e.number();
    }
    return -1;
}

} // namespace

TEST(Dispatch, NamesAreCaseInsensitiveAndUnknownNamesRaise438) {
    Probe p;
    EXPECT_EQ(p.idOfName("rUN"), 7);
    EXPECT_EQ(errorOf([&] { p.idOfName("Walk"); }), AutomationError::MemberNotFound);
    QVariantList none;
    QList<NamedArgument> noNames;
    EXPECT_EQ(errorOf([&] { p.invoke(99, InvokeKind::Method, none, noNames); }), 438);
}

TEST(Dispatch, DefaultsMissingOptionalsAndByReferenceWriteBack) {
    Probe p;
    // Only two of the four parameters are given, so slots 2 and 3 must be filled by dispatch
    // before Run sees the list.
    QVariantList args{"12", QString("old")};
    EXPECT_EQ(p.call("Run", args), QVariant(true));
    EXPECT_EQ(p.lastParams[0], QVariant(12)) << "a numeric text is coerced to Integer";
    EXPECT_EQ(p.lastParams[2], QVariant(true)) << "the declared default fills an omitted optional";
    EXPECT_TRUE(Variant::isMissing(p.lastParams[3])) << "no default: the argument arrives missing";
    EXPECT_EQ(args[0], QVariant("12")) << "a by-value argument is not written back";
    EXPECT_EQ(args[1], QVariant("written 12"));
}

TEST(Dispatch, NamedArgumentsGoToTheirSlotsAndAreWrittenBack) {
    Probe p;
    // The 3 fills Count by position. The names are out of declaration order and in other letter
    // case, and Flag is left to its default.
    QVariantList args{3};
    QList<NamedArgument> named{{"extra", 5}, {"RESULT", QString()}};
    p.invoke(7, InvokeKind::Method, args, named);
    EXPECT_EQ(p.lastParams[3], QVariant(5));
    // Index 1 is the place in the named list, not the parameter slot: the result returns to the
    // entry that supplied the argument.
    EXPECT_EQ(named[1].value, QVariant("written 3"));
    QList<NamedArgument> unknown{{"Nope", 1}};
    EXPECT_EQ(errorOf([&] { p.invoke(7, InvokeKind::Method, args, unknown); }),
              AutomationError::NamedArgumentNotFound);
}

TEST(Dispatch, ArgumentErrors) {
    Probe p;
    // Count is a 16-bit Integer that ends at 32767, so 40000 overflows. The last row passes five
    // arguments for four parameters. An explicit missing value in a required slot is an error,
    // just like leaving it out.
    const struct {
        const char* name;
        QVariantList args;
        int error;
    } rows[] = {
        {"required argument missing", {}, AutomationError::ArgumentNotOptional},
        {"required argument given as missing", {Variant::missing(), QString()}, 449},
        {"text that is no number", {"twelve", QString()}, AutomationError::TypeMismatch},
        {"number beyond 16 bits", {40000, QString()}, AutomationError::Overflow},
        {"Null for a number", {Variant::null(), QString()}, AutomationError::InvalidUseOfNull},
        {"too many arguments", {1, QString(), true, 1, 2}, AutomationError::WrongNumberOfArguments},
    };
    // Each row is copied because the table is const and a call may write results into the list it
    // is given.
    for (auto row : rows)
        EXPECT_EQ(errorOf([&] { p.call("Run", row.args); }), row.error) << row.name;
}

TEST(Dispatch, PropertyGetAndPut) {
    Probe p;
    p.put("text", 42);
    EXPECT_EQ(p.get("TEXT"), QVariant("42"));
    // Run exists only as a method, so finding the name is not enough: the kind of access must
    // match too.
    EXPECT_EQ(errorOf([&] { p.put("Run", 1); }), AutomationError::MemberNotFound)
        << "a method cannot be assigned";
}

TEST(Coercion, BooleansAreComBooleans) {
    // True becomes -1, the COM value with all bits set, not the 1 that C++ would give.
    EXPECT_EQ(coerceArgument(true, VarType::Long), QVariant(-1));
    EXPECT_EQ(coerceArgument(false, VarType::Integer), QVariant(0));
    EXPECT_EQ(coerceArgument("True", VarType::Boolean), QVariant(true));
    EXPECT_EQ(coerceArgument(-1, VarType::Boolean), QVariant(true));
    EXPECT_EQ(coerceArgument(0, VarType::Boolean), QVariant(false));
    EXPECT_EQ(coerceArgument(true, VarType::String), QVariant("True"));
}

TEST(Coercion, WholeNumbersRoundHalfToEven) {
    // Ties go to the even neighbour: 2.5 gives 2 where rounding half up would give 3, while 3.5
    // gives 4.
    EXPECT_EQ(coerceArgument(2.5, VarType::Long), QVariant(2));
    EXPECT_EQ(coerceArgument(3.5, VarType::Long), QVariant(4));
    EXPECT_EQ(coerceArgument(-0.5, VarType::Integer), QVariant(0));
}

TEST(Coercion, ObjectsOnlyWhereObjectsAreExpected) {
    auto probe = std::make_shared<Probe>();
    // Comparing pointers shows that coercion passes on the same object. An empty value becomes a
    // null object, but text is refused.
    EXPECT_EQ(Variant::toObject(coerceArgument(Variant::object(probe), VarType::Object)), probe);
    EXPECT_EQ(Variant::toObject(coerceArgument(QVariant(), VarType::Object)), nullptr);
    EXPECT_EQ(errorOf([&] { coerceArgument("x", VarType::Object); }),
              AutomationError::TypeMismatch);
    EXPECT_EQ(errorOf([&] { coerceArgument(Variant::object(probe), VarType::String); }), 13);
}

TEST(KeyedCollection, ItemsByPositionAndByKey) {
    KeyedCollection c;
    c.Add("first", "Price");
    c.Add(2);
    EXPECT_EQ(c.Count(), 2);
    // Positions start at 1. A number selects by position and a text by key, ignoring letter case.
    EXPECT_EQ(c.Item(1), QVariant("first"));
    EXPECT_EQ(c.Item("price"), QVariant("first"));
    EXPECT_EQ(c.call("Item", {2}), QVariant(2));
    // The second item was added without a key, which reads back as an empty string.
    EXPECT_EQ(c.keyAt(2), QString());
    EXPECT_EQ(errorOf([&] { c.Item(3); }), 5);
    EXPECT_EQ(errorOf([&] { c.Add(1, "PRICE"); }), 457);
    // Letter case beyond ASCII too; an empty key names no item.
    c.Add(3, QStringLiteral("Größe"));
    EXPECT_EQ(c.Item(QStringLiteral("GRÖßE")), QVariant(3));
    EXPECT_EQ(errorOf([&] { c.Add(4, QStringLiteral("gröSSe")); }), -1) << "ß is not ss";
    EXPECT_EQ(errorOf([&] { c.Add(5, QStringLiteral("grÖße")); }), 457);
    EXPECT_EQ(errorOf([&] { c.Item(QString()); }), 5);
    // Four additions succeeded; the two refused as duplicate keys left the collection unchanged.
    EXPECT_EQ(c.Count(), 4);
}
