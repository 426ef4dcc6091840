#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own, or, inside engine/, a
header of a module above its own. Usage: scripts/check-layers.py [repository root]

The build already gives each layer's library only the include folders of the layers it may use;
this check also covers the modules inside engine/ (one library) and headers that are not built.
"""
import os
import re
import sys

# Each folder and the folders its files may include (a file always sees its own folder). The
# longest folder that starts a file's path decides.
LAYERS = {
    "engine": {"engine"},
    "framework": {"engine", "framework"},
    "services": {"engine", "framework", "services"},
    "game": {"engine", "framework", "services", "game"},
    "app": {"engine", "framework", "services", "game", "app"},
    # The renderer draws the engine's render view and knows nothing of the game.
    "app/render": {"engine", "app/render"},
    "tools": {"engine", "framework", "services", "game", "app", "tools"},
    "fuzz": {"engine", "framework", "services", "game", "app", "fuzz"},
}

# The engine's modules, lowest first: a module uses only itself and the modules before it.
# Routines are part of the core (every component starts them). The world module assembles the
# others: World's definition (it makes the store, the input and the asset database) and the
# registration of every engine class.
ENGINE_MODULES = [
    ["core", "routines"],
    ["input"],
    ["store"],
    ["reflect"],
    ["content"],
    ["events"],
    ["render"],
    ["physics"],
    ["fx"],
    ["anim"],
    ["ui"],
    ["tween"],
    ["rig"],
    ["net"],
    ["audio", "haptics"],
    ["platform"],
    ["world"],
]
MODULE_RANK = {folder: rank for rank, group in enumerate(ENGINE_MODULES) for folder in group}

SOURCE_FOLDERS = [folder for folder in LAYERS if "/" not in folder]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    best = None
    for folder in LAYERS:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def allowed(layer, target_layer):
    """Whether files of layer may include headers of target_layer (or of a folder inside it)."""
    seen = LAYERS[layer] | {layer}
    parts = target_layer.split("/")
    return any("/".join(parts[:n]) in seen for n in range(1, len(parts) + 1))


def engine_module(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "engine" else None


def check_file(root, rel, problems):
    layer = layer_of(rel)
    module = engine_module(rel)
    if module is not None and module not in MODULE_RANK:
        problems.append(f"{rel}: engine module '{module}' has no place in the module order")
        return
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            target_layer = layer_of(target)
            if target_layer is None:
                continue  # a header next to the file, or a third-party one
            if not allowed(layer, target_layer):
                problems.append(f"{rel}:{number}: includes \"{target}\": {target_layer}/ is above {layer}/")
                continue
            target_module = engine_module(target)
            if module is None or target_module is None:
                continue
            if target_module not in MODULE_RANK:
                problems.append(f"{rel}:{number}: includes \"{target}\" of unknown engine module '{target_module}'")
            elif MODULE_RANK[target_module] > MODULE_RANK[module]:
                problems.append(f"{rel}:{number}: includes \"{target}\": engine/{target_module} is above "
                                f"engine/{module}")


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    problems = []
    checked = 0
    for top in SOURCE_FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith((".h", ".hpp", ".cpp", ".inl")):
                    check_file(root, os.path.relpath(os.path.join(folder, name), root), problems)
                    checked += 1
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layers")
        return 1
    print(f"{checked} files keep to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
