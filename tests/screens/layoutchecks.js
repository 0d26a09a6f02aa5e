.pragma library

// Layout checks the Qt Quick tests share: where a text's glyphs land, texts drawn outside their
// card, texts drawn over one another, words a line break splits, and whether a hairline reaches
// the screen at full strength.

function isText(item) {
    return item.hasOwnProperty("contentWidth") && item.hasOwnProperty("elide")
        && item.hasOwnProperty("truncated");
}

// The box a text's glyphs are drawn in, in `target`'s coordinates: its content box placed by
// its alignment (a text wider than its item runs past the item's edges).
function paintedRect(text, target) {
    const align = text.effectiveHorizontalAlignment;
    let left = 0;
    if (align & Qt.AlignRight)
        left = text.width - text.contentWidth;
    else if (align & Qt.AlignHCenter)
        left = (text.width - text.contentWidth) / 2;
    let top = 0;
    if (text.verticalAlignment & Qt.AlignBottom)
        top = text.height - text.contentHeight;
    else if (text.verticalAlignment & Qt.AlignVCenter)
        top = (text.height - text.contentHeight) / 2;
    const a = text.mapToItem(target, left, top);
    const b = text.mapToItem(target, left + text.contentWidth, top + text.contentHeight);
    return Qt.rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

// Calls `visit(text)` for every shown, non-empty text under `root`; with `intoClipping` false it
// does not look inside a clipping view, whose rows scroll.
function eachShownText(root, intoClipping, visit) {
    for (let i = 0; i < root.children.length; ++i) {
        const child = root.children[i];
        if (!child.visible || child.opacity === 0)
            continue;
        if (isText(child) && child.text !== "")
            visit(child);
        if (intoClipping || !child.clip)
            eachShownText(child, intoClipping, visit);
    }
}

// The shown texts under `root` (not inside a clipping view, whose rows scroll) whose glyphs run
// outside `card` by more than half a unit, as readable lines for a failure message.
function textsOutside(root, card) {
    const found = [];
    eachShownText(root, false, function(text) {
        const r = paintedRect(text, card);
        if (r.x < -0.5 || r.y < -0.5 || r.x + r.width > card.width + 0.5
                || r.y + r.height > card.height + 0.5)
            found.push("\"" + text.text + "\" at " + r.x.toFixed(1) + ".."
                       + (r.x + r.width).toFixed(1) + " × " + r.y.toFixed(1) + ".."
                       + (r.y + r.height).toFixed(1) + " in " + card.width.toFixed(1)
                       + " × " + card.height.toFixed(1));
    });
    return found;
}

// The box a text takes on screen in `target`'s coordinates: a chip's (a rounded rectangle
// around this one text) where it is the text's frame, else its glyphs'.
function shownBox(text, target) {
    const frame = text.parent;
    if (frame && frame !== target && frame.hasOwnProperty("radius") && frame.radius > 0
            && frame.hasOwnProperty("border")) {
        let texts = 0;
        for (let i = 0; i < frame.children.length; ++i) {
            const child = frame.children[i];
            if (child.visible && isText(child) && child.text !== "")
                ++texts;
        }
        if (texts === 1)
            return frame.mapToItem(target, 0, 0, frame.width, frame.height);
    }
    return paintedRect(text, target);
}

// The pairs of shown texts (and chips) under `root` drawn over one another by more than half a
// unit each way, as readable lines for a failure message.
function textsOverlap(root) {
    const boxes = [];
    eachShownText(root, true, function(text) {
        boxes.push({ text: text.text, box: shownBox(text, root) });
    });
    const found = [];
    for (let i = 0; i < boxes.length; ++i) {
        for (let j = i + 1; j < boxes.length; ++j) {
            const a = boxes[i].box;
            const b = boxes[j].box;
            const across = Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x);
            const down = Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y);
            if (across > 0.5 && down > 0.5)
                found.push("\"" + boxes[i].text + "\" and \"" + boxes[j].text + "\" overlap by "
                           + across.toFixed(1) + " × " + down.toFixed(1));
        }
    }
    return found;
}

// The shown texts under `root` that wrap and are narrower than their longest word, so the line
// break falls inside a word. `wordWidth(text)` gives the width of the text's longest word in its
// font (a TextMetrics of the test's). Texts that shrink to fit are left out: they never wrap a
// word they can shrink instead.
function wordsSplit(root, wordWidth) {
    const found = [];
    eachShownText(root, true, function(text) {
        if (text.wrapMode === 0 || text.fontSizeMode !== 0 || text.lineCount <= 1)
            return;
        const need = wordWidth(text);
        if (text.width + 0.5 < need)
            found.push("\"" + text.text + "\" " + text.width.toFixed(1)
                       + " wide, its longest word " + need.toFixed(1));
    });
    return found;
}

// How strongly `rule` shows in `image` (a grab of `scene`) against the colour just above it, as
// a share of a full-strength line of its colour: 1 for a whole-pixel row, about 0.5 for a
// half-pixel rule smeared over a row, 0 for one the rasteriser dropped.
function ruleStrength(image, scene, rule) {
    const mid = rule.mapToItem(scene, rule.width / 2, rule.height / 2);
    const x = Math.round(mid.x);
    const y = Math.floor(mid.y);
    const back = image.pixel(x, y - 4);
    const c = rule.color;
    const full = Math.abs(c.r - back.r) + Math.abs(c.g - back.g) + Math.abs(c.b - back.b);
    let strongest = 0;
    for (let dy = -2; dy <= 2; ++dy) {
        const p = image.pixel(x, y + dy);
        const d = Math.abs(p.r - back.r) + Math.abs(p.g - back.g) + Math.abs(p.b - back.b);
        strongest = Math.max(strongest, d);
    }
    return full > 0 ? strongest / (full * c.a) : 0;
}

// Every item under `root` named `name`, in tree order.
function findAll(root, name) {
    const found = [];
    function walk(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (child.objectName === name)
                found.push(child);
            walk(child);
        }
    }
    walk(root);
    return found;
}

function isIcon(item) {
    return item.hasOwnProperty("name") && item.hasOwnProperty("bold")
        && item.hasOwnProperty("size") && item.hasOwnProperty("color");
}

// The shown texts and icons of `control` its focus ring's strokes fall on, as readable lines
// for a failure message: each must lie clear inside the ring (or wholly outside it, a text the
// control does not own drawn beside it).
function underRing(control) {
    const ring = findAll(control, "focusRing")[0];
    if (!ring || !ring.visible)
        return ["no ring shown"];
    const outer = ring.mapToItem(null, 0, 0);
    const band = 2 * ring.stroke;
    const x0 = outer.x, y0 = outer.y, x1 = outer.x + ring.width, y1 = outer.y + ring.height;
    const found = [];
    // `slack`: how far a box may reach past its ink (an icon's box holds its glyph's bearings).
    function check(what, r, slack) {
        const meets = r.x < x1 && r.x + r.width > x0 && r.y < y1 && r.y + r.height > y0;
        const clear = r.x >= x0 + band - slack && r.x + r.width <= x1 - band + slack
            && r.y >= y0 + band - slack && r.y + r.height <= y1 - band + slack;
        if (meets && !clear)
            found.push(what + " at " + r.x.toFixed(1) + ".." + (r.x + r.width).toFixed(1)
                       + " × " + r.y.toFixed(1) + ".." + (r.y + r.height).toFixed(1)
                       + ", ring " + x0.toFixed(1) + ".." + x1.toFixed(1) + " × "
                       + y0.toFixed(1) + ".." + y1.toFixed(1));
    }
    function visit(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (child === ring || !child.visible || child.opacity === 0)
                continue;
            if (isText(child) && child.text !== "")
                check("\"" + child.text + "\"", paintedRect(child, null), 0.01);
            else if (isIcon(child) && child.name !== "") {
                const p = child.mapToItem(null, 0, 0);
                check("icon " + child.name, Qt.rect(p.x, p.y, child.width, child.height), 1);
            }
            visit(child);
        }
    }
    visit(control);
    return found;
}
