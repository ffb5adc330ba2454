#!/usr/bin/env python3
"""The include-graph check over small fixture trees."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no cache folder in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import check_includes  # noqa: E402

# Bottom up: core, then io and audio on it, then the game on both.
GRAPH = """\
core core
io libs/io core
audio audio core
game game io audio
test_support tests/support core
"""


class FixtureTree:
    def __init__(self, files):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        for path, text in files.items():
            full = os.path.join(self.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        with open(os.path.join(self.root, "graph.txt"), "w", encoding="utf-8") as out:
            out.write(files.get("graph.txt", GRAPH))

    def problems(self):
        with open(os.path.join(self.root, "graph.txt"), encoding="utf-8") as text:
            graph = check_includes.Graph(text.read().splitlines())
        return check_includes.check(self.root, graph)

    def run_main(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
            code = check_includes.main(["--graph", os.path.join(self.root, "graph.txt"), "--root", self.root])
        return code, out.getvalue()

    def close(self):
        self.folder.cleanup()


# Headers every case can include.
BASE = {
    "core/Core.h": "#pragma once\n",
    "core/platform/Window.h": "#pragma once\n",
    "libs/io/src/Reader.h": '#include "core/Core.h"\n',
    "audio/Sound.h": '#include "core/Core.h"\n',
    "game/Game.h": '#include "audio/Sound.h"\n',
    "tests/support/Helper.h": '#include "core/Core.h"\n',
    "tests/core/CoreFixture.h": '#include "core/Core.h"\n',
    "tools/writer/Writer.h": "#pragma once\n",
}


class CheckIncludesTest(unittest.TestCase):
    def tree(self, extra):
        files = dict(BASE)
        files.update(extra)
        tree = FixtureTree(files)
        self.addCleanup(tree.close)
        return tree

    def test_downward_same_library_relative_and_outside_includes_pass(self):
        tree = self.tree({
            "core/platform/Window.cpp": '#include "core/platform/Window.h"\n#include "core/Core.h"\n',
            "core/Local.cpp": '#include "platform/Window.h"\n',  # next to the file
            "libs/io/src/Reader.cpp": '#include "libs/io/src/Reader.h"\n#include <vector>\n#include "zlib.h"\n',
            "game/Game.cpp": '#include "libs/io/src/Reader.h"\n#include "core/Core.h"\n',  # core through io
        })
        self.assertEqual(tree.problems(), [])
        self.assertEqual(tree.run_main(), (0, ""))

    def test_an_upward_include_names_its_file_and_line(self):
        tree = self.tree({"core/Core.cpp": '#include "core/Core.h"\n\n#include "audio/Sound.h"\n'})
        problems = tree.problems()
        self.assertEqual(len(problems), 1)
        self.assertTrue(problems[0].startswith("core/Core.cpp:3: upward include of audio/Sound.h (audio)"),
                        problems[0])
        code, out = tree.run_main()
        self.assertEqual(code, 1)
        self.assertIn("core/Core.cpp:3:", out)

    def test_libraries_side_by_side_do_not_see_each_other(self):
        tree = self.tree({
            "audio/Sound.cpp": '#include "libs/io/src/Reader.h"\n',
            "libs/io/src/Reader.cpp": '  #  include "audio/Sound.h"\n',
        })
        self.assertEqual(sorted(p.split(": ")[0] for p in tree.problems()),
                         ["audio/Sound.cpp:1", "libs/io/src/Reader.cpp:1"])

    def test_the_deepest_folder_owns_a_file(self):
        tree = self.tree({
            "graph.txt": GRAPH + "window core/platform/window core\n",
            "core/platform/window/Surface.h": "#pragma once\n",
            "core/Core.cpp": '#include "core/platform/window/Surface.h"\n',
            "core/platform/window/Surface.cpp": '#include "core/Core.h"\n',
        })
        problems = tree.problems()
        self.assertEqual(len(problems), 1)
        self.assertIn("core/Core.cpp:1: upward include of core/platform/window/Surface.h (window)", problems[0])

    def test_tests_reach_their_library_its_links_and_the_test_helpers(self):
        tree = self.tree({
            "tests/game/GameTest.cpp": ('#include "game/Game.h"\n#include "libs/io/src/Reader.h"\n'
                                        '#include "tests/core/CoreFixture.h"\n#include "tests/support/Helper.h"\n'
                                        '#include "tools/writer/Writer.h"\n'),
            "tests/libs/io/ReaderTest.cpp": '#include "libs/io/src/Reader.h"\n#include "game/Game.h"\n',
            "tests/core/CoreTest.cpp": '#include "tests/game/GameFixture.h"\n',
            "tests/game/GameFixture.h": '#include "game/Game.h"\n',
            "benchmarks/audio/SoundBenchmark.cpp": '#include "audio/Sound.h"\n#include "game/Game.h"\n',
        })
        self.assertEqual(sorted(p.split(": ")[0] for p in tree.problems()),
                         ["benchmarks/audio/SoundBenchmark.cpp:2", "tests/core/CoreTest.cpp:1",
                          "tests/libs/io/ReaderTest.cpp:2"])

    def test_libraries_never_include_tests_or_tools(self):
        tree = self.tree({
            "core/Core.cpp": '#include "tests/core/CoreFixture.h"\n#include "tools/writer/Writer.h"\n',
        })
        self.assertEqual([p.split(": ")[0] for p in tree.problems()], ["core/Core.cpp:1", "core/Core.cpp:2"])

    def test_os_headers_only_in_platform_linux_folders(self):
        tree = self.tree({
            "core/platform/linux/Window.cpp": "#include <SDL.h>\n#include <EGL/egl.h>\n",
            "audio/platform/linux/Device.cpp": "#include <AL/al.h>\n#include <alsa/asoundlib.h>\n",
            "audio/platform/linux/Film.cpp": "#include <gst/gst.h>\n",
            "audio/Mixer.cpp": "#include <vector>\n#include <AL/alc.h>\n#include <alsa/asoundlib.h>\n",
            "audio/Film.h": "#include <gst/app/gstappsink.h>\n",
            "core/Window.h": "#include <SDL2/SDL.h>\n",
            "game/Keys.cpp": "#include <libsecret/secret.h>\n",
            "tests/core/WindowTest.cpp": "#include <SDL.h>\n",  # tests may drive the OS directly
        })
        self.assertEqual(sorted(tree.problems()), [
            "audio/Film.h:1: <gst/app/gstappsink.h> outside a platform/linux/ folder",
            "audio/Mixer.cpp:2: <AL/alc.h> outside a platform/linux/ folder",
            "audio/Mixer.cpp:3: <alsa/asoundlib.h> outside a platform/linux/ folder",
            "core/Window.h:1: <SDL2/SDL.h> outside a platform/linux/ folder",
            "game/Keys.cpp:1: <libsecret/secret.h> outside a platform/linux/ folder",
        ])

    def test_a_graph_linking_an_unknown_unit_is_refused(self):
        tree = self.tree({"graph.txt": "core core\ngame game core nowhere\n"})
        code, out = tree.run_main()
        self.assertEqual(code, 2)
        self.assertIn("game links nowhere", out)


if __name__ == "__main__":
    unittest.main()
