/*
 * Calls static void methods of one Java class from C++, on the thread that created the host.
 * callStatic() checks the thread, looks the method up by name and signature, converts the
 * arguments to JNI values and makes the call. Text goes through utf16FromUtf8() first, because
 * NewString takes UTF-16. Java exceptions met on the way are meant to be cleared, since most JNI
 * calls are not allowed while one is pending.
 */
#include "host/JniJavaHost.h"

#include <string>
#include <vector>

#include "platform/Log.h"

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr char16_t kReplacement = 0xFFFD;

// GetEnv does not attach a thread, so one the VM does not know gets null here.
JNIEnv* envOf(JavaVM* vm) {
    void* env = nullptr;
    if (vm->GetEnv(&env, kJniVersion) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

// True (and the exception cleared) when the last JNI call left one pending.
bool clearedException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

std::u16string utf16FromUtf8(std::string_view text) {
    std::u16string out;
    // Enough for any input: a sequence of four bytes gives two units, and shorter or malformed
    // ones give at most one unit per byte.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Stays -1 for a stray continuation byte or a lead of 0xF8 and above, which marks the byte
        // as malformed.
        int extra = -1;
        char32_t code = 0, minimum = 0;
        if (lead < 0x80) {
            extra = 0, code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07, minimum = 0x10000;
        }
        // The sequence must fit in what is left of the text; this is settled before the loop reads
        // any following byte.
        bool ok = extra >= 0 && text.size() - i > size_t(extra);
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            ok = (next & 0xC0) == 0x80;
            // Each following byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
            // 0x20AC, the euro sign.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are malformed too.
        ok = ok && code >= minimum && (code < 0xD800 || code > 0xDFFF) && code <= 0x10FFFF;
        if (!ok) {
            out.push_back(kReplacement);
            // Only one byte is skipped, so a good character right after a broken one is kept. A
            // text cut off after E2 82 gives two replacement characters.
            ++i;
            continue;
        }
        // Values above 0xFFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which splits
        // into D83D and DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += size_t(extra) + 1;
    }
    return out;
}

// The class is kept as a global reference because a local one ends when the native call that
// received it returns. The constructing thread becomes the only one allowed to call Java.
JniJavaHost::JniJavaHost(JavaVM* vm, JNIEnv* env, jclass activityClass)
    : vm_(vm), mainThread_(std::this_thread::get_id()) {
    if (activityClass) activityClass_ = static_cast<jclass>(env->NewGlobalRef(activityClass));
}

JniJavaHost::~JniJavaHost() {
    // Released on the thread that owns the host, and only while the VM still knows it.
    if (!activityClass_ || std::this_thread::get_id() != mainThread_) return;
    if (JNIEnv* env = envOf(vm_)) env->DeleteGlobalRef(activityClass_);
}

// True means that the Java method was called, even if it then threw; false means that it was never
// reached.
bool JniJavaHost::callStatic(const char* name, const char* signature,
                             std::span<const JavaArg> args) {
    if (std::this_thread::get_id() != mainThread_) {
        eng::logWarning("bridge", std::string("refused a Java call off the main thread: ") + name);
        return false;
    }
    JNIEnv* env = activityClass_ ? envOf(vm_) : nullptr;
    if (!env) return false;
    jmethodID method = env->GetStaticMethodID(activityClass_, name, signature);
    if (!method) {
        clearedException(env);  // NoSuchMethodError
        return false;
    }
    std::vector<jvalue> values(args.size());
    std::vector<jstring> strings;
    strings.reserve(args.size());
    bool ready = true;
    for (size_t i = 0; i < args.size() && ready; ++i) {
        switch (args[i].kind) {
            case JavaArg::Kind::Text: {
                const std::u16string text = utf16FromUtf8(args[i].text);
                jstring s = env->NewString(reinterpret_cast<const jchar*>(text.data()),
                                           static_cast<jsize>(text.size()));
                if (!s || clearedException(env)) {
                    ready = false;
                    // This leaves only the switch; the loop stops because `ready` is now false.
                    break;
                }
                strings.push_back(s);
                values[i].l = s;
                break;
            }
            case JavaArg::Kind::Int:
                // JNI reads each value by the type in the signature, so the kinds and order of
                // `args` must agree with it.
                values[i].i = args[i].number;
                break;
            case JavaArg::Kind::Double:
                values[i].d = args[i].real;
                break;
        }
    }
    if (ready) {
        env->CallStaticVoidMethodA(activityClass_, method, values.data());
        if (clearedException(env))
            eng::logWarning("bridge", std::string("the Java method ") + name + " threw");
    }
    // Runs after a failed conversion as well, freeing the strings made so far instead of holding
    // them until control returns to Java.
    for (jstring s : strings) env->DeleteLocalRef(s);
    return ready;
}
