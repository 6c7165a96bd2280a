// The game's two pictures, drawn as the desktop program draws them: the
// title on the start panel and the emblem above the main screen's commands.
// Each is drawn on a logical canvas and scaled to the device's pixels.

const TITLE = {width: 420, height: 170};
const EMBLEM = {width: 200, height: 130};

const SKY_TOP = '#7ec8f0';
const SKY_LOW = '#e6f6ff';
const GRASS_TOP = '#5fb045';
const GRASS_LOW = '#2e7a2a';
const WILLOW = '#eed398';
const WILLOW_LIGHT = '#f4dca5';
const WILLOW_EDGE = '#b88a45';
const WILLOW_OUTLINE = '#8d6a35';
const GRIP = '#8e1b1b';
const GRIP_LINE = '#e32b2b';
const STUMP = '#f4e9cf';
const STUMP_EDGE = '#9c7a45';
const BALL = '#c01616';
const BALL_LIGHT = '#ff2121';
const BALL_DARK = '#941111';
const BALL_EDGE = '#780e0e';
const SEAM = '#faf0e0';
const TITLE_GREEN = '#1e5a1c';
const TITLE_GREEN_DARK = '#1a4e18';

function roundedRect(p, x, y, w, h, r) {
  p.beginPath();
  p.roundRect(x, y, w, h, r);
}

function drawGround(p, width, height, groundY) {
  p.save();
  roundedRect(p, 1, 1, width - 2, height - 2, 10);
  p.clip();
  const sky = p.createLinearGradient(0, 0, 0, groundY);
  sky.addColorStop(0, SKY_TOP);
  sky.addColorStop(1, SKY_LOW);
  p.fillStyle = sky;
  p.fillRect(0, 0, width, height);
  const grass = p.createLinearGradient(0, groundY, 0, height);
  grass.addColorStop(0, GRASS_TOP);
  grass.addColorStop(1, GRASS_LOW);
  // A gentle rise of the outfield, then the flat pitch.
  p.beginPath();
  p.moveTo(0, groundY + 4);
  p.bezierCurveTo(width * 0.3, groundY - 8, width * 0.7, groundY + 6, width, groundY - 2);
  p.lineTo(width, height);
  p.lineTo(0, height);
  p.closePath();
  p.fillStyle = grass;
  p.fill();
  p.restore();
  roundedRect(p, 1, 1, width - 2, height - 2, 10);
  p.strokeStyle = TITLE_GREEN;
  p.lineWidth = 2;
  p.stroke();
}

function drawStumps(p, left, groundY, height) {
  const w = height * 0.09;
  const gap = height * 0.11;
  p.strokeStyle = STUMP_EDGE;
  p.lineWidth = 1.2;
  p.fillStyle = STUMP;
  const part = (x, y, pw, ph, r) => {
    roundedRect(p, x, y, pw, ph, r);
    p.fill();
    p.stroke();
  };
  for (let i = 0; i < 3; ++i) part(left + i * (w + gap), groundY - height, w, height + 2, w / 2);
  // Two bails across the tops.
  const span = 3 * w + 2 * gap;
  const y = groundY - height - w * 0.8;
  part(left - w * 0.2, y, span / 2 + w * 0.1, w * 0.75, w * 0.3);
  part(left + span / 2 + w * 0.1, y, span / 2 + w * 0.1, w * 0.75, w * 0.3);
}

// The bat drawn upright with its toe at the origin, then turned and placed.
function drawBat(p, toeX, toeY, length, degrees) {
  const blade = length * 0.68;
  const handle = length - blade;
  const width = length * 0.17;
  p.save();
  p.translate(toeX, toeY);
  p.rotate((degrees * Math.PI) / 180);
  const wood = p.createLinearGradient(-width / 2, 0, width / 2, 0);
  wood.addColorStop(0, WILLOW_LIGHT);
  wood.addColorStop(0.6, WILLOW);
  wood.addColorStop(1, WILLOW_EDGE);
  roundedRect(p, -width / 2, -blade, width, blade, width * 0.3);
  p.fillStyle = wood;
  p.fill();
  p.strokeStyle = WILLOW_OUTLINE;
  p.lineWidth = 1.2;
  p.stroke();
  // The splice and the grip.
  const hw = width * 0.32;
  roundedRect(p, -hw / 2, -length, hw, handle + width * 0.25, hw / 2);
  p.fillStyle = GRIP;
  p.fill();
  p.stroke();
  p.strokeStyle = GRIP_LINE;
  p.lineWidth = 1;
  for (let y = -length + handle * 0.2; y < -blade - 2; y += handle * 0.16) {
    p.beginPath();
    p.moveTo(-hw / 2, y);
    p.lineTo(hw / 2, y + handle * 0.08);
    p.stroke();
  }
  // A maker's sticker on the face of the blade.
  roundedRect(p, -width * 0.3, -blade * 0.78, width * 0.6, blade * 0.16, 2);
  p.fillStyle = TITLE_GREEN;
  p.fill();
  p.restore();
}

function drawBall(p, cx, cy, r) {
  p.strokeStyle = 'rgba(255, 255, 255, 0.67)';
  p.lineWidth = r * 0.28;
  p.lineCap = 'round';
  for (let i = -1; i <= 1; ++i) {
    p.beginPath();
    p.moveTo(cx - r * 1.6, cy + i * r * 0.6);
    p.lineTo(cx - r * (4.2 - Math.abs(i) * 1.2), cy + i * r * 0.9);
    p.stroke();
  }
  const shine = p.createRadialGradient(cx - r * 0.35, cy - r * 0.35, 0, cx - r * 0.35, cy - r * 0.35, r * 1.3);
  shine.addColorStop(0, BALL_LIGHT);
  shine.addColorStop(1, BALL_DARK);
  p.beginPath();
  p.arc(cx, cy, r, 0, 2 * Math.PI);
  p.fillStyle = shine;
  p.fill();
  p.strokeStyle = BALL_EDGE;
  p.lineWidth = 1;
  p.stroke();
  // The seam.
  p.save();
  p.setLineDash([r * 0.14, r * 0.28]);
  p.strokeStyle = SEAM;
  p.lineWidth = r * 0.14;
  p.beginPath();
  p.ellipse(cx, cy, r * 0.55, r, 0, (-60 * Math.PI) / 180, (-300 * Math.PI) / 180, true);
  p.stroke();
  p.restore();
}

function drawWord(p, box, word, pixels, bold, fill, outline, outlineWidth, spacing) {
  p.save();
  p.font = `${bold ? 900 : 600} ${Math.round(pixels)}px "DejaVu Sans", sans-serif`;
  p.letterSpacing = `${((spacing - 100) / 100) * pixels}px`;
  p.textAlign = 'center';
  p.textBaseline = 'middle';
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  if (outlineWidth > 0) {
    p.lineJoin = 'round';
    p.lineWidth = outlineWidth;
    p.strokeStyle = outline;
    p.strokeText(word, x, y);
  }
  p.fillStyle = fill;
  p.fillText(word, x, y);
  p.restore();
}

function drawTitle(p) {
  const ground = 146;
  drawGround(p, TITLE.width, TITLE.height, ground);
  drawWord(p, {x: 0, y: 10, width: TITLE.width, height: 58}, 'WILLOWTIDE', 46, true, TITLE_GREEN, '#ffffff', 6, 104);
  drawWord(p, {x: 0, y: 66, width: TITLE.width, height: 18}, 'INTERNET EDITION', 13, false, TITLE_GREEN_DARK, '#ffffff', 0, 125);
  drawStumps(p, 326, ground, 58);
  drawBall(p, 236, 118, 8);
  drawBat(p, 118, ground + 2, 96, -38);
}

function drawEmblem(p) {
  const ground = 104;
  drawGround(p, EMBLEM.width, EMBLEM.height, ground);
  drawStumps(p, 112, ground, 62);
  drawBat(p, 74, ground + 4, 92, -28);
  drawBall(p, 150, 36, 8);
}

function picture(size, draw) {
  const canvas = document.createElement('canvas');
  const scale = window.devicePixelRatio || 1;
  canvas.width = Math.round(size.width * scale);
  canvas.height = Math.round(size.height * scale);
  canvas.style.width = `${size.width}px`;
  canvas.style.height = `${size.height}px`;
  const p = canvas.getContext('2d');
  p.scale(scale, scale);
  draw(p);
  return canvas;
}

export function titlePicture() {
  return picture(TITLE, drawTitle);
}

export function emblemPicture() {
  return picture(EMBLEM, drawEmblem);
}
