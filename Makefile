# Drives CMake into build/: `make run` starts the shell on the sample disk,
# `make test` builds everything and runs every test, `make bench` times the
# commands on big synthetic listings against a read loop, cat, wc -l and
# grep, the file in the page cache and read back from the disk (and the web
# build's module against the native program), and writes the figures into
# docs/benchmarks.md, `make install`
# puts the programs under PREFIX (DESTDIR honoured), `make package` builds a
# Debian package, `make dist` writes the source archive
# build/quibrel-VERSION.tar.gz, `make web` builds the web page into
# build/web/ and `make web-run` serves it. Each first has tools/preparar install the Debian
# packages it needs, when they are missing.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
PACOTE ?= build-pacote

.PHONY: all run test bench install package dist web web-run clean

MAKEFLAGS += --no-print-directory
# CMake's account of its configuration stays out of sight; its warnings and
# errors still show.
configurar = cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(1) > /dev/null

all:
	@tools/preparar run
	@$(configurar)
	cmake --build $(BUILD) -j $(JOBS)

run:
	@tools/preparar run
	@$(configurar)
	@cmake --build $(BUILD) -j $(JOBS) --target quibrel
	@cd samples/disco && ../../$(BUILD)/quibrel

test:
	@tools/preparar run test
	@$(configurar)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

# With emscripten and node there, the web build's module is timed too.
bench: all
	cmake --build $(BUILD) -j $(JOBS) --target comparar gerar_listagem
	@web=; if command -v emcmake > /dev/null && command -v node > /dev/null; then \
	  bash web/construir $(BUILD) > /dev/null && web="--web $(BUILD)/web"; fi; \
	echo "$(BUILD)/comparar $(BUILD)/quibrel --pasta $(BUILD)/bench-dados --registo docs/figuras/bench.json $$web $(BENCH_FLAGS)"; \
	$(BUILD)/comparar $(BUILD)/quibrel --pasta $(BUILD)/bench-dados --registo docs/figuras/bench.json $$web $(BENCH_FLAGS)
	tools/figuras escrever docs/benchmarks.md

install:
	@tools/preparar run
	@$(call configurar,-DCMAKE_INSTALL_PREFIX=$(PREFIX))
	cmake --build $(BUILD) -j $(JOBS) --target quibrel quibrel-mkdisco
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

# The package's programs are built with the flags Debian builds its own
# with, hardening included.
bandeira_debian = $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get $(1))

package:
	@tools/preparar run package
	@cmake -S . -B $(PACOTE) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DQUIBREL_TESTES=OFF \
	  -DCMAKE_CXX_FLAGS="$(call bandeira_debian,CPPFLAGS) $(call bandeira_debian,CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(call bandeira_debian,LDFLAGS)" > /dev/null
	cmake --build $(PACOTE) -j $(JOBS)
	cd $(PACOTE) && cpack
	@ls $(PACOTE)/*.deb

dist:
	@tools/preparar run
	@$(configurar)
	@cmake --build $(BUILD) --target dist

web:
	@tools/preparar run web
	bash web/construir $(BUILD)

web-run: web
	@echo "Quibrel on a web page: http://127.0.0.1:8080/ (Ctrl-C stops the server)"
	python3 -m http.server 8080 --bind 127.0.0.1 --directory $(BUILD)/web

clean:
	rm -rf $(BUILD) $(PACOTE)
