// The number-test and nickname windows: what their edits accept, Enter and
// the test button, the empty-input messages, and the result lines.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../support/built_data.h"
#include "../ui/test_support.h"
#include "numerology/shuli.h"
#include "tools/nickname.h"
#include "tools/nickname_window.h"
#include "tools/number_test_window.h"

using velmora::testing::BoxSeen;
using velmora::testing::ModalResponder;
using velmora::testing::Type;
using velmora::tools::NicknameWindow;
using velmora::tools::NumberTest;
using velmora::tools::NumberTestWindow;

// Registers NumberTest with Qt's meta-type system, so that QTest::addColumn<NumberTest> and QFETCH
// can carry it as a column of the data-driven tests.
Q_DECLARE_METATYPE(NumberTest)

class ToolWindowsTest : public QObject {
    Q_OBJECT

  private:
    // Looks a child up by object name. A missing name stops the whole run with qFatal instead of
    // returning null, so a renamed widget fails at once with its name rather than crashing later
    // on a null pointer.
    template <class T>
    static T* Find(const QWidget& window, const char* name) {
        T* widget = window.findChild<T*>(QString::fromLatin1(name));
        if (!widget) qFatal("no widget named %s", name);
        return widget;
    }
    // Results are checked as the text of named QLabels, so each check reads a label through Find.
    static QString Value(const QWidget& window, const char* name) {
        return Find<QLabel>(window, name)->text();
    }

  private slots:
    // Each row pairs a window kind with the length its edit stops at: 11 digits for mobile, and 18
    // for QQ and for any number.
    void numberEditsTakeDigitsOnly_data() {
        QTest::addColumn<NumberTest>("test");
        QTest::addColumn<int>("limit");
        QTest::newRow("mobile") << NumberTest::Mobile << 11;
        QTest::newRow("qq") << NumberTest::QQ << 18;
        QTest::newRow("any") << NumberTest::AnyNumber << 18;
    }
    void numberEditsTakeDigitsOnly() {
        QFETCH(NumberTest, test);
        QFETCH(int, limit);
        NumberTestWindow window(test, velmora::testing::BuiltData());
        auto* edit = Find<QLineEdit>(window, "numberEdit");
        // Typed key by key, the letters, the space, '!' and the full-width four are all refused.
        // Only the four ASCII digits remain, so the full-width digit does not count as a digit
        // here.
        Type(edit, QStringLiteral("12ab 3!４5"));
        QCOMPARE(edit->text(), QStringLiteral("1235"));

        // A pasted text with anything but digits is refused whole; digits are taken.
        QApplication::clipboard()->setText(QStringLiteral("678x"));
        edit->paste();
        QCOMPARE(edit->text(), QStringLiteral("1235"));
        QApplication::clipboard()->setText(QStringLiteral("678"));
        edit->paste();
        QCOMPARE(edit->text(), QStringLiteral("1235678"));

        // Twenty digits typed after the seven already there. The text must end at exactly the
        // row's limit, so for mobile it stops at 11.
        Type(edit, QStringLiteral("12345678901234567890"));
        QCOMPARE(edit->text().size(), limit);
    }

    void enterAndTheButtonRunTheTest() {
        NumberTestWindow mobile(NumberTest::Mobile, velmora::testing::BuiltData());
        auto* edit = Find<QLineEdit>(mobile, "numberEdit");
        Type(edit, QStringLiteral("13800000080"));
        // Return on the edit runs the test just as the button does. The four labels then show this
        // number's result, all of it 超吉 with the short fixed reading.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(Value(mobile, "numberValue"), QStringLiteral("13800000080"));
        QCOMPARE(Value(mobile, "stateValue"), QStringLiteral("超吉"));
        QCOMPARE(Value(mobile, "luckValue"), QStringLiteral("超吉"));
        QCOMPARE(Value(mobile, "readingValue"), QStringLiteral("超吉不做详细评论"));
        // A second number through the button must replace the earlier result rather than leave it:
        // the state is no longer 超吉 and a reading is present.
        edit->setText(QStringLiteral("13812341234"));
        Find<QPushButton>(mobile, "testButton")->click();
        QCOMPARE(Value(mobile, "numberValue"), QStringLiteral("13812341234"));
        QVERIFY(Value(mobile, "stateValue") != QStringLiteral("超吉"));
        QVERIFY(!Value(mobile, "readingValue").isEmpty());

        NumberTestWindow qq(NumberTest::QQ, velmora::testing::BuiltData());
        Type(Find<QLineEdit>(qq, "numberEdit"), QStringLiteral("82"));
        // The keypad's Enter key submits too, not only Return.
        QTest::keyClick(Find<QLineEdit>(qq, "numberEdit"), Qt::Key_Enter);
        // The expected state for "82" is not written out; it is taken from the phrase of the first
        // ShuliTable entry and converted from UTF-8 with its explicit length.
        const auto& first = velmora::numerology::ShuliTable[0];
        QCOMPARE(Value(qq, "stateValue"),
                 QString::fromUtf8(first.phrase.data(), first.phrase.size()));
        QCOMPARE(Value(qq, "luckValue"), QStringLiteral("吉"));
        QVERIFY(Value(qq, "readingValue").startsWith(QStringLiteral("主人性格类型：[")));
    }

    // Fewer than eleven digits in the phone window ask for the whole number;
    // the QQ window takes any length.
    void shortMobileNumberAsksForElevenDigits() {
        NumberTestWindow mobile(NumberTest::Mobile, velmora::testing::BuiltData());
        auto* edit = Find<QLineEdit>(mobile, "numberEdit");
        QList<BoxSeen> seen;
        ModalResponder responder([&](QWidget* modal) { velmora::testing::CloseBox(modal, seen); });
        // Three short numbers of lengths 1, 6 and 10 each raise one box. The second box shows how
        // many digits were typed, as the check on seen[1] with 6 shows.
        for (const char* typed : {"1", "138001", "1380013800"}) {
            edit->setText(QString::fromLatin1(typed));
            Find<QPushButton>(mobile, "testButton")->click();
        }
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen[1].text, QStringLiteral("手机号码是11位，您只输入了6位，请输入完整的号码!"));
        // None of the short numbers was tested, so the number label is still empty.
        QVERIFY(Value(mobile, "numberValue").isEmpty());
        edit->setText(QStringLiteral("13800138000"));
        Find<QPushButton>(mobile, "testButton")->click();
        // The full eleven-digit number raises no box, so the count stays at 3 and the result
        // appears.
        QCOMPARE(seen.size(), 3);
        QCOMPARE(Value(mobile, "numberValue"), QStringLiteral("13800138000"));
    }

    void emptyInputShowsTheMessageAndKeepsTheResult_data() {
        QTest::addColumn<NumberTest>("test");
        QTest::addColumn<QString>("message");
        QTest::newRow("mobile") << NumberTest::Mobile << QStringLiteral("请输入11位手机号码！");
        QTest::newRow("qq") << NumberTest::QQ << QStringLiteral("请输入你的QQ号码！");
        QTest::newRow("any") << NumberTest::AnyNumber << QStringLiteral("请输入你的号码！");
    }
    void emptyInputShowsTheMessageAndKeepsTheResult() {
        QFETCH(NumberTest, test);
        QFETCH(QString, message);
        NumberTestWindow window(test, velmora::testing::BuiltData());
        auto* edit = Find<QLineEdit>(window, "numberEdit");
        // A valid run comes first, so that there is a result for the refused empty input to keep.
        edit->setText(QStringLiteral("13800000000"));
        Find<QPushButton>(window, "testButton")->click();
        const QString state = Value(window, "stateValue");
        QVERIFY(!state.isEmpty());

        QList<BoxSeen> seen;
        ModalResponder responder([&](QWidget* modal) { velmora::testing::CloseBox(modal, seen); });
        edit->clear();
        Find<QPushButton>(window, "testButton")->click();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, message);
        // After the empty input is refused, both the earlier number and its state are still shown.
        QCOMPARE(Value(window, "numberValue"), QStringLiteral("13800000000"));
        QCOMPARE(Value(window, "stateValue"), state);
    }

    void windowsCarryTheirCaptionsAndSizes() {
        struct Case {
            NumberTest test;
            QString caption;
            QSize size;
        };
        // Each window has its own caption and fixed size. The QQ and any-number windows differ by
        // one pixel in height, 270 against 271.
        for (const Case& c :
             {Case{NumberTest::Mobile, QStringLiteral("手机号码测算"), {437, 300}},
              Case{NumberTest::QQ, QStringLiteral("QQ号码测试"), {388, 270}},
              Case{NumberTest::AnyNumber, QStringLiteral("任意号码分析"), {388, 271}}}) {
            NumberTestWindow window(c.test, velmora::testing::BuiltData());
            QCOMPARE(window.windowTitle(), c.caption);
            QCOMPARE(window.size(), c.size);
            // Only the mobile window carries the two notes.
            QStringList notes;
            // Collects every label that starts with either note prefix, so that a stray note on
            // the QQ or any-number window would also be caught.
            for (const QLabel* label : window.findChildren<QLabel*>())
                if (label->text().startsWith(QStringLiteral("请注意")) ||
                    label->text().startsWith(QStringLiteral("注：")))
                    notes << label->text();
            if (c.test == NumberTest::Mobile)
                QCOMPARE(
                    notes,
                    QStringList({QStringLiteral("请注意：手机号码是11位，请正确输入。"),
                                 QStringLiteral("注：有些人会问，手机号码为什么会影响一个人的运势？"
                                                "其实这就像风水、阳宅会影响运势命运的意义是一样的。"
                                                "虽然这只是一个号码，但是它与您的生活息息相关，"
                                                "也代表您与所有人的沟通桥梁！")}));
            else
                QVERIFY(notes.isEmpty());
        }
        // For the nickname window only the caption is checked here.
        NicknameWindow nickname;
        QCOMPARE(nickname.windowTitle(), QStringLiteral("网名与性格"));
    }

    void nicknameWindowReadsTheLastLetter() {
        NicknameWindow window;
        auto* edit = Find<QLineEdit>(window, "nicknameEdit");
        // "tom2" typed key by key comes out as "TOM2": letters are raised to capitals as they are
        // typed and the digit is kept.
        Type(edit, QStringLiteral("tom2"));
        QCOMPARE(edit->text(), QStringLiteral("TOM2"));  // letters in capitals
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(Value(window, "nicknameValue"), QStringLiteral("你的网名：TOM2"));
        QCOMPARE(Value(window, "personalityValue"), QStringLiteral("你的性格：老实，沉默"));

        // A nickname with no Latin letter still gets a result, but the personality after the
        // prefix is empty.
        edit->setText(QStringLiteral("小あ"));  // a kana: no letter
        Find<QPushButton>(window, "testButton")->click();
        QCOMPARE(Value(window, "nicknameValue"), QStringLiteral("你的网名：小あ"));
        QCOMPARE(Value(window, "personalityValue"), QStringLiteral("你的性格："));

        // 18 GBK bytes: nine Chinese characters.
        edit->clear();
        // Ten characters are typed and nine are kept; the tenth is refused once nine are in.
        Type(edit, QStringLiteral("一二三四五六七八九十"));
        QCOMPARE(edit->text(), QStringLiteral("一二三四五六七八九"));

        QList<BoxSeen> seen;
        ModalResponder responder([&](QWidget* modal) { velmora::testing::CloseBox(modal, seen); });
        // Text made only of spaces counts as empty: the message box appears and the earlier result
        // "小あ" stays.
        edit->setText(QStringLiteral("  "));
        Find<QPushButton>(window, "testButton")->click();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QStringLiteral("请输入你的网名！"));
        QCOMPARE(Value(window, "nicknameValue"), QStringLiteral("你的网名：小あ"));
    }
};

// QTEST_MAIN creates the QApplication that these widget windows need before running the slots.
QTEST_MAIN(ToolWindowsTest)
#include "tool_windows_test.moc"
