#!/usr/bin/python3
"""`quoravel serve` from outside, as a client sees it.

    serve_api.py QUORAVEL api            the answers against `quoravel quote`,
                                         relay runs and docs/openapi.json; bad
                                         inputs, slow and vanishing clients,
                                         the token and a full waiting line
    serve_api.py QUORAVEL load N [--memory]
                                         N mixed requests from 16 clients,
                                         each answer equal to the one asked
                                         alone; --memory: resident size at
                                         the end within 10 % of after 100
"""
import concurrent.futures
import decimal
import http.client
import json
import os
import pathlib
import random
import re
import socket
import subprocess
import sys
import tempfile
import time

import jsonschema

SOURCE = pathlib.Path(__file__).resolve().parents[3]
DOCS = SOURCE / "docs"
EXAMPLES = SOURCE / "examples" / "relay"
AGENT = {"agent-name": "Dana Whitfield", "agent-address1": "400 Congress Avenue",
         "agent-city": "Austin", "agent-state": "TX", "agent-zip": "78701"}
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, file=sys.stderr)


def environment():
    env = dict(os.environ)
    env.pop("QUORAVEL_HOME", None)
    return env


class Server:
    def __init__(self, program, *options):
        # The log goes to a file: a pipe nobody reads would fill and stop the server.
        self.log = tempfile.TemporaryFile("w+")
        self.process = subprocess.Popen([program, "serve", "--listen", "127.0.0.1:0", *options],
                                        stderr=self.log, text=True, env=environment())
        deadline = time.monotonic() + 60
        found = None
        while not found and time.monotonic() < deadline and self.process.poll() is None:
            time.sleep(0.05)
            self.log.seek(0)
            found = re.search(r"listening on http://127\.0\.0\.1:(\d+)/", self.log.read())
        if not found:
            self.log.seek(0)
            raise SystemExit("the server did not start: " + self.log.read())
        self.port = int(found.group(1))

    def ask(self, method, path, body=None, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=120)
        if isinstance(body, (dict, list)):
            body = json.dumps(body)
        connection.request(method, path, body=body, headers=headers or {})
        answer = connection.getresponse()
        data = answer.read()
        connection.close()
        return answer.status, {k.lower(): v for k, v in answer.getheaders()}, data

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise SystemExit("the server did not stop on SIGTERM within 30 s")
        self.log.seek(0)
        return self.log.read()


class OpenApi:
    """Checks a real answer against what docs/openapi.json says of it."""

    def __init__(self):
        # Decimal numbers, so that 1100.06 is a whole number of cents, as it is.
        self.document = json.loads((DOCS / "openapi.json").read_text(), parse_float=decimal.Decimal)
        quote = json.loads((DOCS / "quote.schema.json").read_text(), parse_float=decimal.Decimal)
        base = (DOCS / "openapi.json").as_uri()
        self.resolver = jsonschema.RefResolver(base, self.document,
                                               store={(DOCS / "quote.schema.json").as_uri(): quote})
        self.checked = set()

    def check(self, template, method, status, headers, body):
        operation = self.document["paths"][template][method.lower()]
        response = operation["responses"].get(str(status))
        check(response is not None, f"{method} {template}: status {status} is not in openapi.json")
        if response is None:
            return
        if "$ref" in response:
            response = self.resolver.resolve(response["$ref"])[1]
        kind = headers.get("content-type", "").split(";")[0]
        content = response.get("content", {})
        check(kind in content, f"{method} {template} {status}: {kind} is not in openapi.json")
        if kind == "application/json" and kind in content:
            try:
                jsonschema.Draft202012Validator(content[kind]["schema"], resolver=self.resolver) \
                    .validate(json.loads(body, parse_float=decimal.Decimal))
            except jsonschema.ValidationError as error:
                check(False, f"{method} {template} {status}: {error.message}")
        self.checked.add((template, method, status))


def cli_quote(program, case):
    run = subprocess.run([program, "quote", "-", "--format", "json"], input=json.dumps(case),
                         capture_output=True, text=True, env=environment())
    return run.returncode, run.stdout


def relay_run(program, text):
    with tempfile.TemporaryDirectory() as folder:
        pathlib.Path(folder, "relay.ini").write_bytes(text)
        subprocess.run([program, folder], env=environment(), check=True)
        return answer_sections(pathlib.Path(folder, "relay.out").read_bytes().decode("cp1252"))


def answer_sections(text):
    sections, current = {}, None
    for line in text.splitlines():
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif "=" in line and current is not None:
            key, value = line.split("=", 1)
            current[key] = value
    sections.pop("EMF", None)
    return sections


def generated_cases(count, seed=7):
    """Clients across the inputs: ages, both sexes, states, classes, ratings and riders."""
    rng = random.Random(seed)
    cases = []
    for i in range(count):
        case = {"age": rng.choice([0, 18, 25, 35, 44, 45, 55, 65, 70, 75, 85]),
                "sex": rng.choice("MF"), "state": rng.choice(["TX", "CA", "FL", "NJ", "IL", "OH"]),
                "face": rng.sample([25000, 100000, 250000, 499999, 500000, 1000000], rng.randint(1, 2))}
        if i % 3 == 1:
            case["class"] = rng.choice(["SP", "P", "QN", "N", "PS", "S"])
        if i % 4 == 2:
            case["table"] = rng.choice(["B", "D", "2.5"])
        if i % 5 == 3:
            case["flat-perm"] = "2.50"
            case["flat-temp"] = "5:3"
        if i % 6 == 4:
            case["waiver"] = rng.choice(["1", "1.5", "3"])
            case["child"] = 2
        if i % 7 == 5:
            case["mode"] = rng.choice("SQM")
        if i % 8 == 6:
            case["carrier"] = "QNB"
            case["state"] = "NY"
        cases.append(case)
    return cases


def check_quotes(program, server, openapi):
    for case in generated_cases(24):
        status, headers, body = server.ask("POST", "/v1/quote", case)
        code, expected = cli_quote(program, case)
        check((status == 200) == (code == 0), f"quote {case}: HTTP {status}, the command {code}")
        if status == 200:
            check(body.decode() == expected, f"quote {case}: the answer differs from `quoravel quote`")
        openapi.check("/v1/quote", "POST", status, headers, body)


def check_proposals(program, server, openapi):
    # Each example relay folder, sent as it stands, answers what its relay run answers.
    for example in sorted(EXAMPLES.iterdir()):
        if not (example / "relay.ini").exists():
            continue
        text = (example / "relay.ini").read_bytes()
        expected = relay_run(program, text)
        status, headers, body = server.ask("POST", "/v1/proposals", text, {"Accept": "application/json"})
        openapi.check("/v1/proposals", "POST", status, headers, body)
        answer = json.loads(body)
        if expected["Engine"]["Status"] != "0":
            check(status == 400, f"{example.name}: HTTP {status} for a refused case")
            continue
        check(status == 200 and answer["answer"] == expected,
              f"{example.name}: the answer differs from the relay run's")
        status, headers, pdf = server.ask("GET", answer["pdf"])
        check(status == 200 and pdf.startswith(b"%PDF-"), f"{example.name}: the PDF link gives {status}")
        openapi.check("/v1/proposals/{name}.pdf", "GET", status, headers, pdf)
    # A JSON case prices, year by year, as the quote prices it; New Jersey's
    # New York company products among them, which the relay moves to New
    # York unless told.
    nj = [{"age": 50, "sex": "M", "state": "NJ", "class": "P", "face": [500000], "carrier": "QNB", "product": [p]}
          for p in ("TESS20", "DORR10")]
    for case in generated_cases(6, seed=11) + nj:
        code, quoted = cli_quote(program, case)
        if code != 0:
            continue
        line = next((q for q in json.loads(quoted)["quotes"] if q["issuable"]), None)
        if line is None:
            continue
        asked = dict(case, product=[line["code"]], face=[line["face"]], **AGENT)
        status, headers, body = server.ask("POST", "/v1/proposals", asked, {"Accept": "application/json"})
        openapi.check("/v1/proposals", "POST", status, headers, body)
        if status != 200:
            check(False, f"proposal {asked}: HTTP {status} {body[:300]}")
            continue
        yearly = [float(p) for p in json.loads(body)["answer"]["BasicValues"]["value_AnnualPremium"].split(",")]
        check(yearly == line["yearly"][:len(yearly)] and len(yearly) >= min(20, len(line["yearly"])),
              f"proposal {asked}: premiums {yearly[:8]}…, the quote's {line['yearly'][:8]}…")
    status, headers, pdf = server.ask("POST", "/v1/proposals",
                                      {"age": 45, "sex": "M", "state": "TX", "face": [250000],
                                       "product": ["BRLN20"], **AGENT})
    check(status == 200 and headers.get("content-type") == "application/pdf" and pdf.startswith(b"%PDF-"),
          f"a proposal without Accept gives {status} {headers.get('content-type')}")
    openapi.check("/v1/proposals", "POST", status, headers, pdf)


def check_refusals(server, openapi):
    client = {"age": 45, "sex": "M", "state": "TX", "face": [250000]}
    rows = [
        ("/v1/quote", b'{"age": 45, "sex": ', 400, "not a flat object"),
        ("/v1/quote", {"age": [45, 46], "sex": "M", "state": "TX", "face": [250000]}, 400, "more than once"),
        ("/v1/quote", dict(client, age=True), 400, "not a flat object"),
        ("/v1/quote", dict(client, colour="blue"), 400, "colour is not an input of a quote."),
        ("/v1/quote", dict(client, state="../../etc"), 400, "is not a state of delivery"),
        ("/v1/proposals", b"[Identifiers]\r\nInsured.Age=45\r\nPDF.Path=/etc\r\n", 400, "no request names a place"),
        ("/v1/proposals", {**client, "product": ["BRLN20"], **AGENT, "agent-zip": "7\nPDF.Name=x"}, 400,
         "control character"),
        ("/v1/proposals", dict(client, product=["BRLN20"], age=145, **AGENT), 400, "is not an age from 0 to 100"),
        ("/v1/proposals", dict(client, product=["BRLN20"], name="Łukasz 王", **AGENT), 400, "(Windows-1252)"),
    ]
    for path, body, status, message in rows:
        got, headers, answer = server.ask("POST", path, body)
        check(got == status and message in answer.decode(), f"{path} {str(body)[:60]}: {got} {answer[:200]}")
        openapi.check(path, "POST", got, headers, answer)
    for path in ["/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/v1/proposals/" + "0" * 32 + ".pdf",
                 "/states.ini", "/web/index.html"]:
        got, _, _ = server.ask("GET", path)
        check(got in (400, 404), f"GET {path}: {got}")
    for method, path, allowed in [("DELETE", "/", "GET"), ("GET", "/v1/quote", "POST"), ("POST", "/v1/version", "GET")]:
        got, headers, _ = server.ask(method, path)
        check(got == 405 and headers.get("allow") == allowed, f"{method} {path}: {got} Allow {headers.get('allow')}")
    # A 1 MB body is refused as soon as it is announced; refused before it
    # was read, the answer still tells a page on another site why.
    answer = raw(server.port, b"POST /v1/quote HTTP/1.1\r\nHost: x\r\nContent-Length: 1048576\r\n\r\n" + b"x" * 4096)
    check(answer.startswith(b"HTTP/1.1 413") and b"larger than 64 KB" in answer
          and b"Access-Control-Allow-Origin: *" in answer, f"a 1 MB body: {answer[:300]}")
    # No answer names the server's folders, the underwriting page's link among them.
    got, _, body = server.ask("POST", "/v1/proposals", {**client, "product": ["BRLN20"], "pages": ["underwriting"],
                                                        **AGENT}, {"Accept": "application/json"})
    check(got == 200 and b"quoravel-" not in body and b"file://" not in body, f"the answer names a folder: {body[:200]}")
    got, headers, page = server.ask("GET", "/")
    check(got == 200 and b"quote.js" in page, f"GET /: {got}")
    openapi.check("/", "GET", got, headers, page)
    for path in ["/v1/health", "/v1/version"]:
        got, headers, answer = server.ask("GET", path)
        openapi.check(path, "GET", got, headers, answer)


def raw(port, data, wait=0.0):
    """Sends bytes, optionally waits, and reads what comes back until the server closes."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
        connection.sendall(data)
        time.sleep(wait)
        chunks = []
        try:
            while chunk := connection.recv(65536):
                chunks.append(chunk)
        except (ConnectionResetError, socket.timeout):
            pass
        return b"".join(chunks)


def check_clients(program, server):
    # Half a request, then gone: the server lets it go and answers the next.
    with socket.create_connection(("127.0.0.1", server.port)) as connection:
        connection.sendall(b"POST /v1/quote HTTP/1.1\r\nHost: x\r\nContent-Length: 500\r\n\r\n{\"age\":")
    time.sleep(0.3)
    status, _, body = server.ask("GET", "/v1/health")
    check(status == 200 and json.loads(body)["abandoned"] >= 1, f"after half a request: {status} {body}")
    # Too slow: a request not whole within the deadline is answered 408.
    slow = Server(program, "--request-timeout", "1")
    try:
        answer = raw(slow.port, b"POST /v1/quote HTTP/1.1\r\nHost: x\r\nContent-Length: 50\r\n\r\n{", wait=1.5)
        check(answer.startswith(b"HTTP/1.1 408"), f"a slow client gets {answer[:40]}")
        status, _, body = slow.ask("GET", "/v1/health")
        check(json.loads(body)["tooSlow"] == 1, f"the slow client is not counted: {body}")
    finally:
        # A connection waiting for its next request does not hold the stop.
        with socket.create_connection(("127.0.0.1", slow.port)):
            started = time.monotonic()
            slow.stop()
            check(time.monotonic() - started < 3, f"the stop took {time.monotonic() - started:.1f} s")


def check_token(program):
    with tempfile.NamedTemporaryFile("w", suffix=".token") as token:
        token.write("s3cret-token-of-the-test-0123456789\n")
        token.flush()
        guarded = Server(program, "--token-file", token.name)
        try:
            case = {"age": 45, "sex": "M", "state": "TX", "face": [250000]}
            for headers, expected in [({}, 401), ({"Authorization": "Bearer wrong"}, 401),
                                      ({"Authorization": "Bearer s3cret-token-of-the-test-0123456789"}, 200),
                                      ({"Authorization": "bearer s3cret-token-of-the-test-0123456789"}, 200)]:
                status, _, _ = guarded.ask("POST", "/v1/quote", case, headers)
                check(status == expected, f"token {headers}: {status}, not {expected}")
            check(guarded.ask("GET", "/v1/health")[0] == 200, "the health needs no token")
        finally:
            guarded.stop()
    wide = subprocess.run([program, "serve", "--listen", "0.0.0.0:0"], capture_output=True, text=True,
                          env=environment(), timeout=30)
    check(wide.returncode == 2 and "--token-file" in wide.stderr,
          f"listening beyond the loopback without a token: {wide.returncode} {wide.stderr}")


def check_waiting_line(program):
    full = Server(program, "--max-waiting", "0")
    try:
        case = {"age": 45, "sex": "M", "state": "TX", "face": [250000], "product": ["BRLN20"], **AGENT}
        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            answers = list(pool.map(lambda _: full.ask("POST", "/v1/proposals", case), range(8)))
        statuses = sorted(status for status, _, _ in answers)
        check(set(statuses) <= {200, 503} and 200 in statuses and 503 in statuses,
              f"eight at once with no waiting allowed: {statuses}")
        check(all(h.get("retry-after") == "1" for s, h, _ in answers if s == 503), "503 without Retry-After")
    finally:
        full.stop()


def resident_kb(pid):
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def load(program, count, memory):
    server = Server(program)
    try:
        quotes = generated_cases(12, seed=3)
        proposals = [{"age": 45, "sex": "M", "state": "TX", "face": [250000], "product": ["BRLN20"], **AGENT},
                     {"age": 38, "sex": "F", "state": "CA", "face": [500000], "product": ["OSTR20G"],
                      "mode": "M", **AGENT}]

        def comparable(path, body):
            if path == "/v1/proposals":
                answer = json.loads(body)
                return answer["answer"], answer["messages"]
            return body

        asks = [("/v1/quote", case) for case in quotes] + [("/v1/proposals", case) for case in proposals]
        expected = {}
        for i, (path, case) in enumerate(asks):
            status, _, body = server.ask("POST", path, case, {"Accept": "application/json"})
            expected[i] = (status, comparable(path, body))
        # One proposal in twenty.
        plan = [random.Random(n).choice(range(len(quotes))) if n % 20 else len(quotes) + n // 20 % 2
                for n in range(count)]
        rss = {}
        started = time.monotonic()

        def one(n):
            path, case = asks[plan[n]]
            status, _, body = server.ask("POST", path, case, {"Accept": "application/json"})
            if n == 100:
                rss["early"] = resident_kb(server.process.pid)
            return n, status, comparable(path, body) if status == 200 else body

        wrong = 0
        with concurrent.futures.ThreadPoolExecutor(16) as pool:
            for n, status, answer in pool.map(one, range(count)):
                if (status, answer) != expected[plan[n]]:
                    wrong += 1
                    if wrong <= 3:
                        print(f"request {n}: {status} differs from the single request's answer", file=sys.stderr)
        seconds = time.monotonic() - started
        rss["end"] = resident_kb(server.process.pid)
        status, _, health = server.ask("GET", "/v1/health")
        health = json.loads(health)
        print(f"{count} requests from 16 clients in {seconds:.1f} s ({count / seconds:.0f} a second); "
              f"{wrong} differ; resident {rss.get('early', 0) / 1024:.1f} MB after 100, "
              f"{rss['end'] / 1024:.1f} MB at the end; health {health}")
        check(wrong == 0, f"{wrong} of {count} answers differ from the single request's")
        check(health["busy"] == 0 and health["tooSlow"] == 0, f"requests were turned away: {health}")
        if memory:
            check(rss["end"] <= rss["early"] * 1.10,
                  f"resident size grew from {rss['early']} kB to {rss['end']} kB")
    finally:
        server.stop()


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in ("api", "load"):
        print(__doc__, file=sys.stderr)
        return 2
    program = sys.argv[1]
    if sys.argv[2] == "load":
        load(program, int(sys.argv[3]) if len(sys.argv) > 3 else 10000, "--memory" in sys.argv)
    else:
        openapi = OpenApi()
        server = Server(program)
        try:
            check_quotes(program, server, openapi)
            check_proposals(program, server, openapi)
            check_refusals(server, openapi)
            check_clients(program, server)
        finally:
            log = server.stop()
        check(len([line for line in log.splitlines() if " /v1/" in line or " / " in line]) >= 40,
              "the server does not log one line a request")
        check_token(program)
        check_waiting_line(program)
    if failures:
        print(f"{len(failures)} failed", file=sys.stderr)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
