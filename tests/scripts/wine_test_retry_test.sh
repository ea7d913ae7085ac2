#!/usr/bin/env bash
# scripts/wine-test starts a test program once more only when the i386 emulator itself crashed.
# A stand-in runner plays each run's outcome from a plan: crash, fail or pass.
set -u
# The test run's own retry log must not hear of these stand-in crashes.
unset VIG_RETRY_LOG
wrapper=${1:?path of scripts/wine-test}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/runner" <<'RUNNER'
#!/usr/bin/env bash
n=$(($(cat "$STUB_DIR/runs" 2>/dev/null || echo 0) + 1))
echo "$n" >"$STUB_DIR/runs"
echo "[ RUN      ] run $n of $*"
case $(sed -n "${n}p" "$STUB_DIR/plan") in
  crash) echo "qemu: uncaught target signal 11 (Segmentation fault) - core dumped" >&2; exit 139 ;;
  fail) echo "[  FAILED  ] SomeTest.Case" ; exit 1 ;;
  segv) echo "Segmentation fault" >&2; exit 139 ;;
  pass) echo "[  PASSED  ] 1 test."; exit 0 ;;
esac
echo "no plan for run $n" >&2; exit 99
RUNNER
chmod +x "$work/runner"

failures=0
# check PLAN EXPECTED_STATUS EXPECTED_RUNS EXPECTED_RETRY_NOTES
check() {
  local plan=$1 want_status=$2 want_runs=$3 want_notes=$4 case_dir
  case_dir=$(mktemp -d "$work/case.XXXX")
  tr ' ' '\n' <<<"$plan" >"$case_dir/plan"
  local out status runs notes
  out=$(STUB_DIR=$case_dir VIG_TEST_RUNNER=$work/runner VIG_RETRY_LOG=$case_dir/retries \
    "$wrapper" /builds/win32/bin/query_tests.exe --gtest_brief=1 2>&1)
  status=$?
  runs=$(cat "$case_dir/runs")
  notes=$(cat "$case_dir/retries" 2>/dev/null | wc -l)
  if [ "$status" != "$want_status" ] || [ "$runs" != "$want_runs" ] || [ "$notes" != "$want_notes" ]; then
    echo "FAILED: plan '$plan': status $status runs $runs retry notes $notes," \
      "expected status $want_status runs $want_runs notes $want_notes; output:"
    sed 's/^/    /' <<<"$out"
    failures=$((failures + 1))
  else
    echo "ok: plan '$plan': status $status after $runs run(s)"
  fi
  if [ "$want_notes" -gt 0 ] && ! grep -q "running query_tests.exe once more" <<<"$out"; then
    echo "FAILED: plan '$plan': the retry is not said in the output"
    failures=$((failures + 1))
  fi
}

check "pass" 0 1 0
check "crash pass" 0 2 1          # the emulator's crash is retried once and the run passes
check "crash crash" 139 2 1       # a second crash fails the run
check "crash fail" 1 2 1          # so does any failure of the retry
check "fail" 1 1 0                # a failing test is not retried
check "segv" 139 1 0              # nor is a crash without the emulator's message
check "fail pass" 1 1 0

# The arguments reach the program unchanged, on both runs.
dir=$(mktemp -d "$work/args.XXXX"); printf 'crash\npass\n' >"$dir/plan"
out=$(STUB_DIR=$dir VIG_TEST_RUNNER=$work/runner VIG_RETRY_LOG=$dir/retries "$wrapper" /b/x.exe --gtest_filter='A.*:B.C' 2>&1)
if [ "$(grep -c -- "of /b/x.exe --gtest_filter=A.\*:B.C$" <<<"$out")" != 2 ]; then
  echo "FAILED: the arguments changed between runs:"; sed 's/^/    /' <<<"$out"
  failures=$((failures + 1))
fi

[ $failures -eq 0 ] && echo "all cases passed"
exit $((failures > 0))
