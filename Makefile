# Drives CMake into build/: `make run` starts the shell on the sample disk,
# `make test` builds everything and runs every test, `make bench` times the
# commands on big synthetic listings against grep and cat.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all run test bench clean

all:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: all
	cd samples/disco && ../../$(BUILD)/quibrel

test: all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: all
	cmake --build $(BUILD) -j $(JOBS) --target comparar gerar_listagem
	$(BUILD)/comparar $(BUILD)/quibrel --pasta $(BUILD)/bench-dados $(BENCH_FLAGS)

clean:
	rm -rf $(BUILD)
