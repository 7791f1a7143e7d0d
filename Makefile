# Crystal Link: set-up, build, play, test and benchmark.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

.PHONY: all deps build play test bench sanitize fuzz soak install clean web web-serve test-web web-check

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@if [ -f $(WEB_TREE)/CMakeCache.txt ]; then $(MAKE) --no-print-directory test-web; fi

bench: build
	@scripts/bench $(BUILD)

# The game, its author tool, assets, icon and desktop entry under PREFIX (DESTDIR=... stages it).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The long random run of the game at full length.
SOAK_FRAMES ?= 100000
soak: build
	CRYSTAL_SOAK_FRAMES=$(SOAK_FRAMES) $(BUILD)/tests/test_soak

SANITIZE_SOAK_FRAMES ?= 2000

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRYSTAL_SANITIZE=ON -DCRYSTAL_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	CRYSTAL_SOAK_FRAMES=$(SANITIZE_SOAK_FRAMES) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS under libFuzzer with both sanitizers; new inputs it finds
# go to $(FUZZ_BUILD)/corpus, the saved corpus in fuzz/corpus is only read.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	scripts/install-deps --fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCRYSTAL_SANITIZE=ON -DCRYSTAL_FUZZ=ON -DBUILD_TESTING=OFF -DCRYSTAL_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_catalogue fuzz_items fuzz_script
	@for t in catalogue items script; do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=65536 \
	    $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

# The game in a browser page: $(WEB_BUILD)/ holds index.html, crystal-link.js, .wasm and .data,
# the sounds' package, the app's manifest, icons and service worker, ready for any static web
# host. The CMake tree of that build lives in $(WEB_BUILD)/.cmake.
WEB_BUILD ?= build-web
WEB_PORT  ?= 8080
WEB_TREE   = $(WEB_BUILD)/.cmake
web_env    = NODE_PATH=/usr/share/nodejs

web:
	@scripts/install-deps --web
	@$(MAKE) --no-print-directory $(BUILD)/CMakeCache.txt
	@cmake -S . -B $(BUILD) > /dev/null
	cmake --build $(BUILD) -j $(JOBS) --target crystal_sounds crystal_page_icons
	@test -f $(WEB_TREE)/CMakeCache.txt || $(web_env) emcmake cmake -S . -B $(WEB_TREE) -DCMAKE_BUILD_TYPE=Release \
	  -DCRYSTAL_WEB_SITE=$(abspath $(WEB_BUILD)) -DCRYSTAL_WEB_ICONS=$(abspath $(BUILD))/page-icons \
	  -DCMAKE_FIND_ROOT_PATH=$$(scripts/build-web-libs --prefix) -DCMAKE_PREFIX_PATH=$$(scripts/build-web-libs --prefix)
	$(web_env) cmake --build $(WEB_TREE) -j $(JOBS)

# Serves the page on 127.0.0.1:$(WEB_PORT) to try it in a browser.
web-serve:
	node scripts/web-serve.mjs $(WEB_BUILD) $(WEB_PORT)

# The page's tests in Chromium with a phone's screen and touch; the desktop game draws the
# reference picture of the first play frame.
test-web: web
	cmake --build $(BUILD) -j $(JOBS) --target crystal-link
	@$(MAKE) --no-print-directory web-check

web-check:
	node --test tests/web/

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
