# The two commands of the README, and a few more. Each installs what is
# missing first, so they work on a fresh machine.
.PHONY: lint run test test-sanitize test-headless fuzz fuzz-corpus bench screenshots package deps build clean web web-run test-web web-audit

BUILD := build/default

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

run: build
	@$(BUILD)/src/willowtide

test: build
	@ctest --preset default

test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@ctest --preset sanitize

# The game without Qt (-DWT_DESKTOP=OFF, Qt not even looked for): the
# library, the headless willowtide (--script, --simulate) and their tests.
test-headless: deps
	@cmake --preset headless >/dev/null
	@cmake --build --preset headless
	@ctest --preset headless

# Each fuzz target for FUZZ_SECONDS (new finds go to build/fuzz/work, crashes
# to build/fuzz/artifacts); fuzz-corpus only replays the seed corpora (CI).
FUZZ_SECONDS ?= 30

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@scripts/fuzz $(FUZZ_SECONDS)

# The code's form and clang-tidy's checks (.clang-format, .clang-tidy), as
# CI holds them.
lint: build
	@git ls-files '*.cpp' '*.h' | xargs clang-format-14 --dry-run -Werror
	@scripts/tidy $(BUILD)

fuzz-corpus: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@scripts/fuzz 0

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@scripts/figures

# The Debian package (build/package/willowtide_VERSION_ARCH.deb), compiled
# with Debian's own optimisation and hardening flags.
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package: deps
	@cmake --preset package \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  -DCMAKE_MODULE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" >/dev/null
	@cmake --build --preset package
	@cpack --preset package

screenshots: build
	@scripts/screenshots

# The web version (build/web): the page, and the scripted player for node.
web:
	@scripts/install-deps web
	@cmake --preset web >/dev/null
	@cmake --build --preset web --target willowtide_page_offline willowtide_script_node

web-run: web
	@scripts/serve-web build/web

# The scripted cases and the library's tests under node, and the page in
# chromium against the native scripted player.
test-web: web build tests/web/node_modules/.package-lock.json
	@cmake --build --preset web
	@ctest --preset web

# puppeteer-core for the browser test, as the lock file has it (no browser
# download: the test drives Debian's chromium).
tests/web/node_modules/.package-lock.json: tests/web/package-lock.json
	@cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error

# Figures of the page, not a test: the first load's transfer, the time to
# an interactive start panel, the outlook's speed (under node, and in the
# page from the benchmark's mid-career state), Lighthouse's PWA and
# accessibility scores (Lighthouse is installed on its own: the tests do
# not need it).
web-audit: web tests/web/node_modules/.package-lock.json tests/web/audit/node_modules/.package-lock.json
	@cmake --build --preset web --target outlook_calibration
	@node build/wasm/bench/outlook-calibration.js --copy build/wasm/mid-career.copy
	@node build/wasm/bench/outlook-calibration.js --speed-only
	@node tests/web/audit/audit.mjs build/web build/wasm/mid-career.copy

tests/web/audit/node_modules/.package-lock.json: tests/web/audit/package-lock.json
	@cd tests/web/audit && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error

clean:
	rm -rf build
