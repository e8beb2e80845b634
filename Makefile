# The two commands of the README: `make play` and `make test`. `make bench` runs the benchmarks,
# `make fuzz` runs every fuzz target for longer (FUZZ_SECONDS each, all at once).
JOBS ?= $(shell nproc)
BUILD_PLAY  := build/release
BUILD_TEST  := build/test
BUILD_BENCH := build/bench
# The clang build: the whole project (game, tools, tests) with ASan, UBSan and the fuzzer's
# coverage, plus the libFuzzer targets.
BUILD_CLANG := build/clang
FUZZ_SECONDS ?= 60
TEST_FUZZ_SECONDS := 10

.PHONY: play test bench fuzz clang deps build package clean web web-deps web-serve web-test web-bench

# The web game (WebAssembly): the page goes to build/web. The libraries' wasm builds are kept
# in WEB_LIBS (point it at a folder outside the tree to build them once per machine).
BUILD_WEB      := build/web
BUILD_WEB_GAME := build/web-game
BUILD_WEB_TEST := build/web-test
WEB_STAGE      := build/web-stage
WEB_LIBS       ?= build/web-libs
WEB_PORT       ?= 8080
EMCMAKE := NODE_PATH=/usr/share/nodejs emcmake cmake
WEB_ENV := NODE_PATH=/usr/share/nodejs JOBS=$(JOBS)

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD_PLAY) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVO_TESTS=OFF >/dev/null
	@cmake --build $(BUILD_PLAY) -j $(JOBS)

# The Debian package of the desktop game (CPack): build/release/trevo_VERSION_ARCH.deb.
package: build
	@cmake --build $(BUILD_PLAY) -j $(JOBS) --target package
	@ls $(BUILD_PLAY)/trevo_*.deb

play: build
	@bash scripts/play.sh $(BUILD_PLAY)/src/app/trevo $(ARGS)

# g++ with the sanitizers and every test; then the same with clang, and a short run of every
# fuzz target (both builds treat a warning as an error); then the web game: its unit tests as
# wasm under node and its browser tests in chromium.
test: deps
	@cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DTREVO_SANITIZE=ON -DTREVO_WERROR=ON >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)
	@cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS) --label-exclude long
	@$(MAKE) --no-print-directory clang
	@cd $(BUILD_CLANG) && ctest --output-on-failure -j $(JOBS) --label-exclude long
	@cmake -S . -B $(BUILD_CLANG) -DTREVO_FUZZ_SECONDS=$(TEST_FUZZ_SECONDS) >/dev/null
	@cmake --build $(BUILD_CLANG) -j $(JOBS) --target fuzz_run
	@$(MAKE) --no-print-directory web-test

clang: deps
	@CXX=clang++ cmake -S . -B $(BUILD_CLANG) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVO_SANITIZE=ON -DTREVO_FUZZ=ON \
	  -DTREVO_WERROR=ON >/dev/null
	@cmake --build $(BUILD_CLANG) -j $(JOBS)

fuzz: clang
	@cmake -S . -B $(BUILD_CLANG) -DTREVO_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	@cmake --build $(BUILD_CLANG) -j $(JOBS) --target fuzz_run

bench: deps
	@cmake -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release -DTREVO_TESTS=OFF -DTREVO_BENCH=ON >/dev/null
	@cmake --build $(BUILD_BENCH) -j $(JOBS) --target run_benchmarks

web-deps: deps
	@bash scripts/web/install-web-deps.sh

web: build web-deps
	@$(WEB_ENV) bash scripts/web/build-libs.sh $(WEB_LIBS)
	@/usr/bin/python3 scripts/web/stage-assets.py $(BUILD_PLAY)/assets $(WEB_STAGE)
	@$(EMCMAKE) -S . -B $(BUILD_WEB_GAME) -DCMAKE_BUILD_TYPE=Release -DTREVO_TESTS=OFF \
	  -DTREVO_WEB_LIBS=$(abspath $(WEB_LIBS)) -DTREVO_WEB_ASSETS=$(abspath $(WEB_STAGE)) \
	  -DTREVO_WEB_OUTPUT=$(abspath $(BUILD_WEB)) >/dev/null
	@$(WEB_ENV) cmake --build $(BUILD_WEB_GAME) -j $(JOBS) --target trevo
	@/usr/bin/python3 scripts/web/make-icons.py $(BUILD_WEB)
	@echo "web: the page is in $(BUILD_WEB)/ (make web-serve serves it)"

web-serve: web
	@echo "Serving $(BUILD_WEB)/ at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops)"
	@/usr/bin/python3 scripts/web/serve.py $(BUILD_WEB) $(WEB_PORT)

# The unit tests that need no window, built as wasm and run under node; then the browser tests
# (Debian's chromium, a phone's touch screen emulated) against the page.
web-test: web
	@$(EMCMAKE) -S . -B $(BUILD_WEB_TEST) -DCMAKE_BUILD_TYPE=Release -DTREVO_TESTS=ON \
	  -DTREVO_WEB_LIBS=$(abspath $(WEB_LIBS)) -DTREVO_WEB_ASSETS=$(abspath $(WEB_STAGE)) \
	  -DTREVO_WEB_OUTPUT=$(abspath $(BUILD_WEB_TEST))/page >/dev/null
	@$(WEB_ENV) cmake --build $(BUILD_WEB_TEST) -j $(JOBS) --target web_unit_tests
	@cd $(BUILD_WEB_TEST) && ctest --output-on-failure -j $(JOBS) -L web-unit
	@bash tests/web/font-test.sh $(BUILD_PLAY)/assets $(WEB_STAGE)
	@! wasm-dis $(BUILD_WEB)/trevo.wasm | grep -qE '\b(return_call|v128\.|memory\.atomic|i32\.atomic|i64\.atomic)' \
	  || { echo "web-test: trevo.wasm uses tail calls, SIMD or threads, which older phones lack" >&2; exit 1; }
	@node tests/web/browser-test.js $(BUILD_WEB)

web-bench: web
	@$(WEB_ENV) cmake --build $(BUILD_WEB_GAME) -j $(JOBS) --target trevo_node
	@node tests/web/browser-test.js --bench $(abspath $(BUILD_WEB)) $(abspath $(BUILD_PLAY))/src/app/trevo

clean:
	rm -rf build
