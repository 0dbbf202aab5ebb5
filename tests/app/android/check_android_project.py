#!/usr/bin/env python3
"""The Android project against the game: the packaged activity declares each static method the
bridge calls (game/bridge/JavaMethods.h) as public static void with the same JNI signature, the
native library it loads is the one the build names, and the manifest asks for no permission.
Usage: check_android_project.py REPOSITORY_ROOT"""
import re
import sys
from pathlib import Path

JNI_TYPES = {"String": "Ljava/lang/String;", "int": "I", "double": "D", "float": "F",
             "boolean": "Z", "long": "J"}


def bridge_methods(header):
    text = header.read_text()
    found = re.findall(r'JavaMethod\s+\w+\{\s*"(\w+)",\s*"([^"]+)"\}', text)
    return dict(found)


def activity_methods(java):
    out = {}
    for name, params in re.findall(r'public static void (\w+)\(([^)]*)\)', java.read_text()):
        types = [p.split()[0] for p in params.split(",") if p.strip()]
        if any(t not in JNI_TYPES for t in types):
            continue
        out[name] = "(" + "".join(JNI_TYPES[t] for t in types) + ")V"
    return out


def main():
    root = Path(sys.argv[1])
    app = root / "packaging/android/app/src/main"
    errors = []
    wanted = bridge_methods(root / "game/bridge/JavaMethods.h")
    if len(wanted) != 12:
        errors.append(f"expected the bridge's twelve methods, read {len(wanted)}")
    declared = activity_methods(app / "java/com/brindleway/game/BrindlewayActivity.java")
    for name, signature in wanted.items():
        if name not in declared:
            errors.append(f"BrindlewayActivity has no public static void {name}")
        elif declared[name] != signature:
            errors.append(f"{name} is {declared[name]} in Java, {signature} in the bridge")
    java = (app / "java/com/brindleway/game/BrindlewayActivity.java").read_text()
    if '"brindleway"' not in java or "extends SDLActivity" not in java:
        errors.append("BrindlewayActivity must extend SDLActivity and load libbrindleway.so")
    cmake = (app / "cpp/CMakeLists.txt").read_text()
    if "add_library(brindleway SHARED" not in cmake or "AndroidMain.cpp" not in cmake:
        errors.append("the NDK build must make libbrindleway.so from app/android/AndroidMain.cpp")
    manifest = (app / "AndroidManifest.xml").read_text()
    if "uses-permission" in manifest:
        errors.append("the manifest asks for a permission")
    if 'android:screenOrientation="sensorLandscape"' not in manifest:
        errors.append("the activity is not held in landscape")
    if 'android:name="com.brindleway.game.BrindlewayActivity"' not in manifest:
        errors.append("the manifest does not name BrindlewayActivity")
    for e in errors:
        print("android project:", e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
