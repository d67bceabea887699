// The editor's side of the page: runs in every page the editing views show (injected before the
// page's own scripts) and answers coarse commands from the program, one call each, JSON in and
// out. Page events reach the program through the one message handler "twk".
(function () {
  'use strict';
  if (window.TwkEditor) return;

  var ISLAND = 'data-twk-island';
  var editRoot = null;

  function post(message) {
    try {
      window.webkit.messageHandlers.twk.postMessage(JSON.stringify(message));
    } catch (e) {
      // No handler: a page shown outside the editor.
    }
  }

  // The element path from the document element: tag names with the index among the parent's
  // element children, "html:0/body:1/p:3".
  function pathOf(node) {
    var parts = [];
    while (node && node.nodeType !== 1) node = node.parentNode;
    while (node && node.nodeType === 1) {
      var index = 0;
      for (var sibling = node.previousElementSibling; sibling; sibling = sibling.previousElementSibling) index++;
      parts.unshift(node.tagName.toLowerCase() + ':' + index);
      node = node.parentElement;
    }
    return parts.join('/');
  }

  function isFieldSpan(element) {
    var name = element.getAttribute('name') || '';
    return element.tagName === 'SPAN' && name.toLowerCase().indexOf('src_fieldcode:') === 0;
  }

  // Field spans are islands: the caret never enters them and they are removed only as a whole.
  function markIslands(root, on) {
    var spans = root.querySelectorAll('span[name]');
    for (var i = 0; i < spans.length; i++) {
      var span = spans[i];
      if (!isFieldSpan(span)) continue;
      if (on && !span.hasAttribute('contenteditable')) {
        span.setAttribute('contenteditable', 'false');
        span.setAttribute(ISLAND, '1');
      } else if (!on && span.hasAttribute(ISLAND)) {
        span.removeAttribute('contenteditable');
        span.removeAttribute(ISLAND);
      }
    }
  }

  // The markup of an element as stored: the editor's own marks taken off a copy.
  function storedMarkup(element) {
    var copy = element.cloneNode(true);
    var marked = copy.querySelectorAll('[' + ISLAND + ']');
    for (var i = 0; i < marked.length; i++) {
      marked[i].removeAttribute('contenteditable');
      marked[i].removeAttribute(ISLAND);
    }
    // A page read as XHTML serialises its elements with their namespace: the stored body is HTML.
    return copy.innerHTML.replace(/ xmlns="http:\/\/www\.w3\.org\/1999\/xhtml"/g, '');
  }

  function findElement(id) {
    if (!id) return null;
    return document.getElementById(id) || (document.getElementsByName(id)[0] || null);
  }

  function selectInside(element, collapseAtStart) {
    var selection = window.getSelection();
    if (!selection) return false;
    var range = document.createRange();
    range.selectNodeContents(element);
    if (collapseAtStart) range.collapse(true);
    selection.removeAllRanges();
    selection.addRange(range);
    return true;
  }

  function safeDecode(address) {
    try {
      return decodeURI(address);
    } catch (e) {
      return address;
    }
  }

  // Cuts `base` (lower-cased, "/" separators) and everything before it off each address that
  // holds it and goes on after it.
  function relativeAddresses(elements, attribute, base) {
    var changed = 0;
    base = base.toLowerCase().replace(/\\/g, '/');
    for (var i = 0; i < elements.length; i++) {
      var address = elements[i].getAttribute(attribute);
      if (!address || address.length <= base.length) continue;
      var plain = safeDecode(address);
      var at = plain.toLowerCase().replace(/\\/g, '/').indexOf(base);
      if (at >= 0 && at + base.length < plain.length) {
        elements[i].setAttribute(attribute, plain.substr(at + base.length));
        changed++;
      }
    }
    return changed;
  }

  var commands = {
    ping: function () {
      return { ok: true, url: String(location.href), ready: document.readyState };
    },
    // Editing on `rootId`'s element, or on the body when no id is given.
    setEditMode: function (args) {
      var root = args.rootId ? findElement(args.rootId) : document.body;
      if (editRoot && (!args.on || editRoot !== root)) {
        if (editRoot === document.body) document.body.removeAttribute('contenteditable');
        else editRoot.setAttribute('contenteditable', 'false');
        markIslands(editRoot, false);
        editRoot = null;
      }
      if (!args.on) return { ok: true, editing: false };
      if (!root) return { ok: false, editing: false };
      root.setAttribute('contenteditable', 'true');
      markIslands(root, true);
      editRoot = root;
      return { ok: true, editing: true };
    },
    getElementContent: function (args) {
      var element = findElement(args.id);
      if (!element) return { found: false };
      return { found: true, html: storedMarkup(element), text: element.innerText };
    },
    focusElement: function (args) {
      var element = findElement(args.id);
      if (!element) return { ok: false };
      element.focus();
      return { ok: document.activeElement === element || element.contains(document.activeElement) };
    },
    selectElement: function (args) {
      var element = findElement(args.id);
      return { ok: !!element && selectInside(element, !!args.collapse) };
    },
    insertHtml: function (args) {
      return { ok: document.execCommand('insertHTML', false, args.html) };
    },
    makeRelative: function (args) {
      return {
        images: relativeAddresses(document.images, 'src', args.base),
        links: relativeAddresses(document.querySelectorAll('a[href]'), 'href', args.base)
      };
    }
  };

  window.TwkEditor = {
    run: function (name, args) {
      var command = commands[name];
      if (!command) return JSON.stringify({ error: 'unknown command ' + name });
      try {
        return JSON.stringify(command(args || {}));
      } catch (e) {
        return JSON.stringify({ error: String(e) });
      }
    }
  };

  function pointerMessage(type, event) {
    var target = event.target;
    var link = target && target.closest ? target.closest('a[href]') : null;
    return {
      type: type,
      path: pathOf(target),
      tag: target && target.tagName ? target.tagName.toLowerCase() : '',
      x: Math.round(event.clientX),
      y: Math.round(event.clientY),
      button: event.button,
      link: link ? link.getAttribute('href') : '',
      editing: !!editRoot
    };
  }

  document.addEventListener('selectionchange', function () { post({ type: 'selectionchange' }); });
  document.addEventListener('mousedown', function (event) { post(pointerMessage('mousedown', event)); }, true);
  document.addEventListener('contextmenu', function (event) {
    // The program shows its own menu: the browser's never appears.
    event.preventDefault();
    post(pointerMessage('contextmenu', event));
  }, true);
  document.addEventListener('click', function (event) {
    // While editing a link is text to edit, never a way out of the page.
    if (editRoot && event.target && event.target.closest && event.target.closest('a[href]')) event.preventDefault();
  }, true);
})();
