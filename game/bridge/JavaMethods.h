/*
 * Pairs the name of each Java method with its JNI signature as compile-time constants, so a caller
 * passes one object and the two strings stay together. The array at the end repeats the constants
 * for code that has to search them, as StandInJavaHost does.
 */
#pragma once

// The static methods of the app's Java activity class that the game calls: names and JNI
// signatures, as the Java side declares them (the spelling "updateScroe" included).
struct JavaMethod {
    const char* name;
    const char* signature;
};

namespace JAVA_METHODS {

inline constexpr JavaMethod umLogin{"umLogin",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"};
inline constexpr JavaMethod umStartLevel{"umStartLevel", "(Ljava/lang/String;)V"};
inline constexpr JavaMethod umFinishLevel{"umFinishLevel", "(Ljava/lang/String;)V"};
inline constexpr JavaMethod umFailLevel{"umFailLevel", "(Ljava/lang/String;)V"};
// Takes a string, an int and a double and returns nothing; UMSDK's sendItem() passes its arguments
// in this order.
inline constexpr JavaMethod umBuy{"umBuy", "(Ljava/lang/String;ID)V"};
inline constexpr JavaMethod umUse{"umUse", "(Ljava/lang/String;ID)V"};
inline constexpr JavaMethod umEnd{"umEnd", "()V"};
inline constexpr JavaMethod umApplicationDidEnterBackground{"umApplicationDidEnterBackground",
                                                            "()V"};
inline constexpr JavaMethod umApplicationWillEnterForeground{"umApplicationWillEnterForeground",
                                                             "()V"};
inline constexpr JavaMethod updateScroe{"updateScroe", "(Ljava/lang/String;)V"};
inline constexpr JavaMethod openSNS{"openSNS", "()V"};
inline constexpr JavaMethod showQuitMsg{"showQuitMsg", "(Ljava/lang/String;)V"};

// A new constant has to be listed here too: StandInJavaHost answers false for a method it can't
// find in this array, just as if the Java side lacked it.
inline constexpr JavaMethod all[] = {umLogin,
                                     umStartLevel,
                                     umFinishLevel,
                                     umFailLevel,
                                     umBuy,
                                     umUse,
                                     umEnd,
                                     umApplicationDidEnterBackground,
                                     umApplicationWillEnterForeground,
                                     updateScroe,
                                     openSNS,
                                     showQuitMsg};

}  // namespace JAVA_METHODS
