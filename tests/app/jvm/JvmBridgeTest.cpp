// The bridge against a real JVM, started with -Xcheck:jni: ctest fails these tests on any
// warning in their output.

#include <jni.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bridge/JavaHost.h"
#include "bridge/JniBridge.h"
#include "bridge/UMSDK.h"
#include "desktop/EmbeddedJvm.h"
#include "desktop/JvmHost.h"
#include "game/config/ConfigTestEnv.h"
#include "host/JniJavaHost.h"
#include "platform/Log.h"

namespace {

// Each test calls the bridge from C++ and then reads back what a Java activity recorded. Log lines
// are kept as "tag: message", because some tests compare them whole.
class JvmBridgeTest : public ConfigTest {
  protected:
    void SetUp() override {
        ConfigTest::SetUp();
        previousSink_ =
            eng::setLogSink([this](eng::LogLevel, const std::string& tag, const std::string& m) {
                lines_.push_back(tag + ": " + m);
            });
        use("bridgetest.RecordingActivity");
        // Throws away anything recorded so far, so a test sees only its own calls.
        takeCalls();
    }
    void TearDown() override {
        // The host goes while the sink is still in place, and the sink goes before the fixture it
        // captures.
        BRIDGE::setJavaHost(nullptr);
        eng::setLogSink(previousSink_);
        ConfigTest::TearDown();
    }

    // A test may call this again to change the activity. The new host replaces the old one, while
    // the JVM, of which a process has one, keeps running with the class path it started with.
    void use(const std::string& activity) {
        std::string error;
        auto host =
            desktop::createJvmHost(BRINDLEWAY_JAVA_TEST_CLASSES, activity, {"-Xcheck:jni"}, error);
        ASSERT_TRUE(host) << error;
        BRIDGE::setJavaHost(std::move(host));
    }

    // A JNIEnv belongs to one thread, so this is asked for anew each time and is meant for the
    // main thread.
    static JNIEnv* env() {
        void* slot = nullptr;
        desktop::embeddedJavaVm()->GetEnv(&slot, JNI_VERSION_1_6);
        return static_cast<JNIEnv*>(slot);
    }

    // The calls the Java side recorded since the last look, one "method|arg|..." line each.
    static std::u16string takeCalls() {
        JNIEnv* e = env();
        jclass recorder = e->FindClass("bridgetest/Recorder");
        jmethodID take = e->GetStaticMethodID(recorder, "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(e->CallStaticObjectMethod(recorder, take));
        // Has to come before any other use of JNI, since most functions may not be called with an
        // exception pending. ExceptionDescribe() prints it and clears it too.
        if (e->ExceptionCheck()) {
            e->ExceptionDescribe();
            return u"(takeCalls threw)";
        }
        // These are UTF-16 units with no promise of a closing zero, so the length comes from
        // GetStringLength(). That also keeps a zero inside the text.
        const jchar* chars = e->GetStringChars(text, nullptr);
        std::u16string out(reinterpret_cast<const char16_t*>(chars),
                           static_cast<size_t>(e->GetStringLength(text)));
        e->ReleaseStringChars(text, chars);
        // No Java caller is waiting for a return that would free local references, so they are
        // deleted by hand.
        e->DeleteLocalRef(text);
        e->DeleteLocalRef(recorder);
        return out;
    }

    std::vector<std::string> lines_;
    eng::LogSink previousSink_;
};

// The nine UMSDK calls leave no trace, neither in Java nor in the log, while the three services
// still go through.
TEST_F(JvmBridgeTest, WithPaySdkOffOnlyTheServicesReachJava) {
    cfg->pay_sdk = 0;
    UMSDK::umLogin();
    UMSDK::umStartLevel(3);
    UMSDK::umFinishLevel(3);
    UMSDK::umFailLevel(3);
    UMSDK::umBuy(203, 1, 500.0);
    UMSDK::umUse(9, 1, 0.0);
    UMSDK::umEnd();
    UMSDK::umApplicationDidEnterBackground();
    UMSDK::umApplicationWillEnterForeground();
    EXPECT_EQ(jniShowQuitMsg(), 1);
    jniNorvikUpdateScore(12);
    jniNorvikOpenSNS();
    // A bar with nothing after it is an empty argument; a name without a bar had no arguments.
    EXPECT_EQ(takeCalls(), u"showQuitMsg|\nupdateScroe|12\nopenSNS\n");
    EXPECT_TRUE(lines_.empty());
}

TEST_F(JvmBridgeTest, EveryCallArrivesWithItsArguments) {
    cfg->pay_sdk = 1;
    cfg->channel_id = "kwt-7";
    pkBlob->coins = 4321;
    struct Login {
        uint16_t role1, role2;
        std::u16string line;
    };
    // Levels 3 and 5 send 5, and levels 4 and 0 send 4, so a second level of zero does not hide
    // the first.
    for (const Login& c :
         {Login{3, 5, u"umLogin||5|kwt-7|4321\n"}, Login{4, 0, u"umLogin||4|kwt-7|4321\n"}}) {
        pkBlob->role1Level = c.role1;
        pkBlob->role2Level = c.role2;
        UMSDK::umLogin();
        EXPECT_EQ(takeCalls(), c.line);
    }
    UMSDK::umStartLevel(7);
    UMSDK::umFinishLevel(7);
    UMSDK::umFailLevel(10);
    UMSDK::umBuy(203, 1, 500.0);
    UMSDK::umUse(9, 1, 0.0);
    UMSDK::umEnd();
    UMSDK::umApplicationDidEnterBackground();
    UMSDK::umApplicationWillEnterForeground();
    jniNorvikUpdateScore(-3);
    EXPECT_EQ(takeCalls(),
              u"umStartLevel|7\numFinishLevel|7\numFailLevel|10\numBuy|203|1|500.0\n"
              u"umUse|9|1|0.0\numEnd\numApplicationDidEnterBackground\n"
              u"umApplicationWillEnterForeground\nupdateScroe|-3\n");
    EXPECT_TRUE(lines_.empty());
}

TEST_F(JvmBridgeTest, MissingAnalyticsMethodsAreNamedInOneLineAndMissingServicesAreSilent) {
    cfg->pay_sdk = 1;
    use("bridgetest.NoEndActivity");
    UMSDK::umEnd();
    // A method is looked up by name and signature together, so one with other parameters counts as
    // missing.
    UMSDK::umStartLevel(2);  // offered with another signature only
    UMSDK::umFinishLevel(2);
    jniNorvikOpenSNS();
    EXPECT_EQ(takeCalls(), u"umFinishLevel|2\n");
    EXPECT_EQ(lines_, (std::vector<std::string>{"UMSDK: the umEnd method is not exits",
                                                "UMSDK: the umStartLevel method is not exits"}));

    lines_.clear();
    use("bridgetest.NoShareActivity");
    jniNorvikOpenSNS();
    // 0 tells the caller that Java showed nothing; the recording activity's answer in the first
    // test is 1.
    EXPECT_EQ(jniShowQuitMsg(), 0);
    EXPECT_EQ(takeCalls(), u"");
    EXPECT_TRUE(lines_.empty());
}

// Java's umEnd still shows up among the recorded calls although it throws, and the log names it
// once.
TEST_F(JvmBridgeTest, AnExceptionThrownInJavaIsClearedAndTheCallCounts) {
    cfg->pay_sdk = 1;
    use("bridgetest.NoShareActivity");
    UMSDK::umEnd();
    jniNorvikUpdateScore(5);  // the next call works: nothing is left pending
    EXPECT_EQ(takeCalls(), u"umEnd\nupdateScroe|5\n");
    EXPECT_EQ(lines_, std::vector<std::string>{"bridge: the Java method umEnd threw"});
}

TEST_F(JvmBridgeTest, TextArrivesIntactWhateverItsCharacters) {
    cfg->pay_sdk = 1;
    struct Case {
        std::string utf8;
        std::u16string java;
    };
    // A zero inside the text and a character beyond the BMP are written differently in JNI's
    // modified UTF-8. The zero case gives its length, 3 + 1 + 6 = 10, because a plain literal
    // would end at the zero.
    const Case cases[] = {
        {"Île de la Tortue", u"Île de la Tortue"},
        {"港口 \xF0\x9F\x8F\xB4", u"港口 \U0001F3F4"},  // beyond the BMP: a surrogate pair
        {std::string("nul\0inside", 10), std::u16string(u"nul\0inside", 10)},
        {"bad \xC3 byte", u"bad \uFFFD byte"},
    };
    for (const Case& c : cases) {
        // Goes past UMSDK, whose level call takes a number, to put any text into a string
        // argument.
        BRIDGE::callJava(JAVA_METHODS::umStartLevel, {JavaArg::ofText(c.utf8)});
        EXPECT_EQ(takeCalls(), u"umStartLevel|" + c.java + u"\n");
    }
}

TEST_F(JvmBridgeTest, ACallFromAnotherThreadIsRefused) {
    // Starts at -1 so that a refusal, which is 0, differs from a thread that never stored a
    // result.
    int shown = -1;
    std::thread([&shown] { shown = jniShowQuitMsg(); }).join();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(takeCalls(), u"");
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("off the main thread: showQuitMsg"), std::string::npos);
}

TEST_F(JvmBridgeTest, AMissingClassOrAnotherClassPathIsAClearError) {
    std::string error;
    EXPECT_FALSE(
        desktop::createJvmHost(BRINDLEWAY_JAVA_TEST_CLASSES, "bridgetest.Nowhere", {}, error));
    EXPECT_NE(error.find("no class 'bridgetest.Nowhere'"), std::string::npos);
    // Asked of the JVM, a name that is not modified UTF-8 aborts it under -Xcheck:jni.
    for (const char* bad :
         {"bridgetest.\xFF", "bridgetest.\xC3", "", "bridgetest.\xF0\x9F\x8F\xB4"}) {
        // A stray byte, a sequence cut short, an empty name, and a four-byte character, a form
        // modified UTF-8 does not have. All are turned down with the same message.
        EXPECT_FALSE(desktop::createJvmHost(BRINDLEWAY_JAVA_TEST_CLASSES, bad, {}, error));
        EXPECT_EQ(error, "the activity class name is not valid UTF-8");
    }
    // The first ask in the process runs the class's initialiser and says what it threw; any
    // later one finds the class unusable, and says that rather than that it is missing.
    static bool initialiserRan = false;
    // The flag is static and set on first use, so this part is skipped when the test is repeated
    // in the same process.
    if (!std::exchange(initialiserRan, true)) {
        EXPECT_FALSE(desktop::createJvmHost(BRINDLEWAY_JAVA_TEST_CLASSES,
                                            "bridgetest.BrokenInitActivity", {}, error));
        EXPECT_NE(error.find("java.lang.ExceptionInInitializerError"), std::string::npos) << error;
        EXPECT_NE(error.find("the harbour is closed"), std::string::npos) << error;
    }
    EXPECT_FALSE(desktop::createJvmHost(BRINDLEWAY_JAVA_TEST_CLASSES,
                                        "bridgetest.BrokenInitActivity", {}, error));
    EXPECT_NE(error.find("'bridgetest.BrokenInitActivity' could not be loaded: "
                         "java.lang.NoClassDefFoundError: Could not initialize class"),
              std::string::npos)
        << error;
    // The class exists, but a running JVM cannot take another class path, so asking for one is an
    // error.
    EXPECT_FALSE(desktop::createJvmHost("/elsewhere", "bridgetest.RecordingActivity", {}, error));
    EXPECT_NE(error.find("already running"), std::string::npos);
}

TEST(Utf16FromUtf8Test, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string in;
        std::u16string out;
    };
    // In the malformed cases each byte gives one replacement character: the three bytes of the
    // lone surrogate become three, not one.
    const Case cases[] = {
        {"plain", u"plain"},
        {"\xC3\xA9", u"é"},
        {"\xE2\x82", u"\uFFFD\uFFFD"},                      // cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // a lone surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf16FromUtf8(c.in), c.out) << c.in;
}

}  // namespace
