# The upload server of the cloud upload's tests, on 127.0.0.1: it prints its port and serves until
# it is ended.
#
#   cloud_upload_double.py LOG
#
# POST /users/kvapp_oss_upfile_init_start: {"code": 0}. POST /kvapp_oss_upfile (a multipart form):
# the part text "senddata" is read with json.loads and logged (one line a request); the answer
# names the stored file by the part's "fileType": 0 a picture address, 2 a drawing address, 3 a
# TArch file id with its data addresses, any other a display-data address.
import email.parser
import http.server
import json
import sys
import threading

log_path = sys.argv[1]
lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def answer(self, value):
        data = json.dumps(value).encode()
        self.send_response(200)
        self.send_header('Content-Length', str(len(data)))
        self.send_header('Connection', 'close')
        self.end_headers()
        self.wfile.write(data)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get('Content-Length', 0)))
        if self.path == '/users/kvapp_oss_upfile_init_start':
            return self.answer({'code': 0})
        kind = self.headers.get('Content-Type', '')
        head = b'Content-Type: ' + kind.encode() + b'\r\nMIME-Version: 1.0\r\n\r\n'
        message = email.parser.BytesParser().parsebytes(head + body)
        part = {}
        for piece in message.get_payload():
            if piece.get_param('name', header='content-disposition') == 'senddata':
                part = json.loads(piece.get_payload(decode=True))
        with lock:
            with open(log_path, 'a') as log:
                log.write(json.dumps(part) + '\n')
        kind = part.get('fileType', 1)
        if kind == 3:
            return self.answer({'code': 0, 'filetype': 3, 'tzdwgfileid': 'TZ-1',
                                'buffiles': ['http://oss.test/tz-1']})
        names = {0: 'http://oss.test/picture.jpg', 2: 'http://oss.test/drawing.dwg'}
        self.answer({'code': 0, 'filetype': kind,
                     'ossurl': names.get(kind, 'http://oss.test/data')})


server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
