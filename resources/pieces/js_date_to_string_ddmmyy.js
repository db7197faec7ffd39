ov_date_string_formats.ddmmyy = 'dd/mm/yy';
